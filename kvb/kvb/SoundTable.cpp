#include "kvb/kvb/SoundTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

int LetterIndex(char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1; }

std::string Quoted(char letter) { return std::string("'") + letter + "'"; }

// Walks the table's values in file order with formatted extraction, as a text editor's
// user would expect: any white space separates values, and a character value is the next
// character that is not white space. The first value that cannot be read ends the walk.
class SoundTableReader {
public:
  SoundTableReader(std::istream& in, const std::string& fileName, std::vector<std::string>& problems)
      : fileName_(fileName), problems_(problems) {
    std::ostringstream whole;
    whole << in.rdbuf();
    text_ = whole.str();
    in_.str(text_);
  }

  void Count(int& count, const std::string& what) {
    if (!AtValue()) return;
    const std::streampos at = in_.tellg();
    const int line = Line();
    if (!(in_ >> count)) {
      // Read again as a word to name it: a failed number may have been read in part.
      in_.clear();
      in_.seekg(at);
      std::string token;
      in_ >> token;
      count = 0;
      stopped_ = true;
      Problem(line, "\"" + token + "\" is not a number; the " + what + " is 0 and the rest of the file is not read");
      return;
    }
    const int kept = std::clamp(count, 0, kMaxSoundVariants);
    if (kept != count) {
      Problem(line, "the " + what + " is " + std::to_string(count) + "; counts run from 0 to " +
                        std::to_string(kMaxSoundVariants) + ", so " + std::to_string(kept) + " is used");
      count = kept;
    }
  }

  void Letter(char& letter, const std::string& what) {
    if (!AtValue()) return;
    const int line = Line();
    in_ >> letter;
    if (letter != kNoSoundClass && LetterIndex(letter) < 0) {
      Problem(line, "the " + what + " is " + Quoted(letter) + ", not a letter 'A' to 'Z' nor " +
                        Quoted(kNoSoundClass) + "; it makes no sound");
    }
  }

private:
  // True when a value follows; false at the end of the text and after a value that failed.
  bool AtValue() {
    if (stopped_) return false;
    in_ >> std::ws;
    stopped_ = in_.eof();
    return !stopped_;
  }

  int Line() {
    const auto at = static_cast<std::size_t>(in_.tellg());
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  }

  void Problem(int line, const std::string& reason) {
    problems_.push_back(fileName_ + ":" + std::to_string(line) + ": " + reason);
  }

  const std::string& fileName_;
  std::vector<std::string>& problems_;
  std::string text_;
  std::istringstream in_;
  bool stopped_ = false;
};

// "weapon count of 'C'" and the like: what a row's entry is, for the problems.
std::string EntryName(const char* row, int index) {
  return std::string(row) + " " + Quoted(static_cast<char>('A' + index));
}

}  // namespace

SoundTable::SoundTable() {
  weaponCounts.fill(1);
  movementCounts.fill(0);
  classLetters.fill(kNoSoundClass);
}

int SoundTable::WeaponCount(char classLetter) const {
  const int index = LetterIndex(classLetter);
  return index < 0 ? 0 : weaponCounts[index];
}

int SoundTable::MovementCount(char classLetter) const {
  const int index = LetterIndex(classLetter);
  return index < 0 ? 0 : movementCounts[index];
}

char SoundTable::ClassOfWeaponType(char typeLetter) const {
  const int index = LetterIndex(typeLetter);
  return index < 0 ? kNoSoundClass : classLetters[index];
}

SoundTableReading ReadSoundTable(std::istream& in, const std::string& fileName) {
  SoundTableReading reading;
  SoundTable& table = reading.table;
  SoundTableReader reader(in, fileName, reading.problems);
  for (int i = 0; i < kSoundLetterCount; ++i) reader.Count(table.weaponCounts[i], EntryName("weapon count of", i));
  reader.Count(table.infantryMeleeCount, "infantry melee count");
  reader.Count(table.cavalryMeleeCount, "cavalry melee count");
  for (int i = 0; i < kSoundLetterCount; ++i) reader.Count(table.movementCounts[i], EntryName("movement count of", i));
  for (int i = 0; i < kSoundLetterCount; ++i) {
    reader.Letter(table.classLetters[i], EntryName("sound class of weapon type", i));
  }
  return reading;
}

SoundTableReading LoadSoundTable(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  return ReadSoundTable(file, path);
}
