// Reading the parameter data file: the file is first split into sections of named
// entries, then the field description takes every field from them, so that a missing,
// repeated, unknown or malformed field is reported with its line.
#include <istream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/addons/MessageNames.h"
#include "kvb/src/Units/support/NumberText.h"
#include "kvb/src/Units/tables/PdtFields.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// Lines under this heading are kept whole instead of being split at '='.
constexpr std::string_view kWeatherSection = "Weather";
// The carriage return counts as blank, so files with CRLF line ends read like the others.
constexpr std::string_view kBlank = " \t\r";

// Returns a view into the argument. For "  a b\r" first is 2 and last is 4, which gives the three
// characters "a b"; a text of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlank);
  return text.substr(first, last - first + 1);
}

// The words are views into the text, which must outlive them. After the last word find_first_of
// returns npos, which std::min turns into the end of the text.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t position = 0;
  while ((position = text.find_first_not_of(kBlank, position)) != std::string_view::npos) {
    const std::size_t end = std::min(text.find_first_of(kBlank, position), text.size());
    words.push_back(text.substr(position, end - position));
    position = end;
  }
  return words;
}

// A failure with the line it belongs to.
struct ReadFailure {
  int line;
  std::string reason;
};

// Take sets the mark when the field description asks for the entry, and RefuseUnknownFields
// reports entries without it. Weather lines are never marked, nor is their mark looked at.
struct Entry {
  std::string value;
  int line;
  bool used = false;
};

// Fills either its entries or, for the weather list, its lines. std::less<> lets the map be
// searched by string_view without building a string.
struct FileSection {
  std::string name;
  int line;
  std::map<std::string, Entry, std::less<>> entries;
  std::vector<Entry> lines;  // the weather list's lines, kept whole
  bool used = false;
};

// The file split into its sections; the header's entries form a section without a name.
class SplitFile {
public:
  // Splits the whole stream; the first failure is kept and ends the split.
  void Split(std::istream& in) {
    std::string text;
    while (!failure_ && std::getline(in, text)) {
      ++lastLine_;
      // A view into text, which the next getline overwrites, so whatever is kept from it is copied
      // into a string.
      const std::string_view line = Trim(text);
      if (line.empty() || line.front() == '#') continue;
      // The first line that is neither blank nor a comment must be the signature. Until it is
      // accepted current_ is null, and the branches below rely on it being set.
      if (!version_) {
        ReadSignature(line);
      } else if (line.front() == '[') {
        StartSection(line);
      } else if (current_->name == kWeatherSection) {
        // The line number is stored because skipped blanks and comments make it differ from the
        // place in the list.
        current_->lines.push_back({std::string(line), lastLine_});
      } else {
        AddEntry(line);
      }
    }
    if (!failure_ && !version_) Fail(lastLine_, "the file is empty");
  }

  const std::optional<ReadFailure>& Failure() const { return failure_; }
  // Later failures are dropped, so the message names the first fault found and callers need not
  // check before reporting.
  void Fail(int line, std::string reason) {
    if (!failure_) failure_ = ReadFailure{line, std::move(reason)};
  }
  // Call only after a split without failure; otherwise there may be no version to return.
  int Version() const { return *version_; }
  int LastLine() const { return lastLine_; }
  // The pointer holds until the next section is added, since the vector may then move its
  // elements. FieldReader keeps one, so it is built only after the split is complete.
  FileSection* Find(std::string_view name) {
    for (FileSection& section : sections_) {
      if (section.name == name) return &section;
    }
    return nullptr;
  }
  std::vector<FileSection>& Sections() { return sections_; }

private:
  // For version 7 the text after the signature is " 7", trimmed to "7". Success also opens the
  // nameless header section, which takes the entries up to the first heading.
  void ReadSignature(std::string_view line) {
    const std::optional<int> version =
        line.starts_with(kPdtFileSignature) ? ParseNumber<int>(Trim(line.substr(kPdtFileSignature.size())))
                                            : std::nullopt;
    if (!version) return Fail(lastLine_, "not a parameter data file: it must begin with \"" +
                                             std::string(kPdtFileSignature) + " " +
                                             std::to_string(kPdtFileVersion) + "\"");
    if (*version < 1 || *version > kPdtFileVersion) {
      return Fail(lastLine_, "version " + std::to_string(*version) + " is not known; this program reads versions 1 to " +
                                 std::to_string(kPdtFileVersion));
    }
    version_ = *version;
    sections_.push_back(FileSection{"", lastLine_, {}, {}, false});
    current_ = &sections_.back();
  }

  void StartSection(std::string_view line) {
    // This also refuses a line that is just "[", so size() - 2 below cannot wrap around. An empty
    // heading "[]" has the header's name and is refused as a repeat.
    if (line.back() != ']') return Fail(lastLine_, "a section heading must end with ']'");
    const std::string name(Trim(line.substr(1, line.size() - 2)));
    if (const FileSection* earlier = Find(name)) {
      return Fail(lastLine_, "section [" + ShownName(name) + "] appears twice (first on line " + std::to_string(earlier->line) + ")");
    }
    sections_.push_back(FileSection{name, lastLine_, {}, {}, false});
    // Must be set again after every push_back, because a growing vector leaves the old pointer
    // dangling.
    current_ = &sections_.back();
  }

  // Splits at the first '=' only, so a value may contain another. An empty value is let through
  // here; number and flag fields refuse it later by its word count.
  void AddEntry(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return Fail(lastLine_, "expected \"name = value\"");
    const std::string key(Trim(line.substr(0, equals)));
    // try_emplace leaves an existing entry alone, so on a repeat the line found in it is still
    // that of the first.
    const auto [entry, added] = current_->entries.try_emplace(key, Entry{std::string(Trim(line.substr(equals + 1))), lastLine_});
    if (!added) {
      Fail(lastLine_, QuotedName(key) + " appears twice in this section (first on line " +
                          std::to_string(entry->second.line) + ")");
    }
  }

  std::vector<FileSection> sections_;
  FileSection* current_ = nullptr;
  std::optional<int> version_;
  std::optional<ReadFailure> failure_;
  int lastLine_ = 0;
};

// Takes each described field from the split file; the first failure stops the reading.
class FieldReader : public PdtFieldVisitor {
public:
  // Needs a file that was split without failure, since only then is the header section sure to
  // exist.
  explicit FieldReader(SplitFile& file) : file_(file), section_(file.Find("")) { section_->used = true; }

  void Section(std::string_view name) override {
    if (Failed()) return;
    section_ = file_.Find(name);
    // A missing section has no line of its own, so the file's last line is reported. section_ is
    // now null, which is why Take checks for a failure before using it.
    if (!section_) return file_.Fail(file_.LastLine(), "section [" + std::string(name) + "] is missing");
    section_->used = true;
  }

  void Text(std::string_view key, CharString& value) override {
    // Takes the whole value with its inner blanks; an empty text is accepted.
    if (const Entry* entry = Take(key)) value = entry->value;
  }

  void Integer(std::string_view key, int& value, IntRange range) override {
    ReadSingle(key, value, [&](const Entry& entry, std::string_view word) { return IntegerIn(entry, key, word, range); });
  }

  void Real(std::string_view key, double& value, RealRange range) override {
    ReadSingle(key, value, [&](const Entry& entry, std::string_view word) { return RealIn(entry, key, word, range); });
  }

  void Flag(std::string_view key, bool& value) override {
    ReadSingle(key, value, [&](const Entry& entry, std::string_view word) { return FlagIn(entry, key, word); });
  }

  void Time(std::string_view key, int& hour, int& minute) override {
    const Entry* entry = Take(key);
    if (!entry) return;
    const std::string_view text = entry->value;
    const std::size_t colon = text.find(':');
    const std::optional<int> h = colon == std::string_view::npos ? std::nullopt : ParseNumber<int>(text.substr(0, colon));
    const std::optional<int> m = colon == std::string_view::npos ? std::nullopt : ParseNumber<int>(text.substr(colon + 1));
    // The size test wants exactly two characters after the colon: in "6:30" the colon is at 1 and
    // the size is 4, while "6:5" is refused. Hour and minute are stored only when both are good.
    if (!h || !m || colon + 3 != text.size()) return Fail(*entry, key, "expected a time as hours:minutes, such as 6:30");
    if (*h < 0 || *h > 23 || *m < 0 || *m > 59) return Fail(*entry, key, QuotedName(text) + " is not a time of day");
    hour = *h;
    minute = *m;
  }

  void Fraction(std::string_view key, int& numerator, int& denominator, IntRange range) override {
    const Entry* entry = Take(key);
    if (!entry) return;
    const std::string_view text = entry->value;
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return Fail(*entry, key, "expected a fraction such as 1/2");
    const std::optional<int> a = IntegerIn(*entry, key, Trim(text.substr(0, slash)), range);
    // Skipped when the numerator has failed. Neither output is written unless both parts are good.
    const std::optional<int> b = a ? IntegerIn(*entry, key, Trim(text.substr(slash + 1)), IntRange{1, range.high}) : std::nullopt;
    if (!b) return;
    numerator = *a;
    denominator = *b;
  }

  void Integers(std::string_view key, std::span<int> values, IntRange range) override {
    ReadList(key, values, [&](const Entry& entry, std::string_view word) { return IntegerIn(entry, key, word, range); });
  }

  void Reals(std::string_view key, std::span<double> values, RealRange range) override {
    ReadList(key, values, [&](const Entry& entry, std::string_view word) { return RealIn(entry, key, word, range); });
  }

  void Flags(std::string_view key, std::span<bool> values) override {
    ReadList(key, values, [&](const Entry& entry, std::string_view word) { return FlagIn(entry, key, word); });
  }

private:
  bool Failed() const { return file_.Failure().has_value(); }

  // Every field is fetched here, so after the first failure the rest of the description runs
  // through without effect. A missing field is reported at the line where its section starts.
  const Entry* Take(std::string_view key) {
    if (Failed()) return nullptr;
    const auto found = section_->entries.find(key);
    if (found == section_->entries.end()) {
      file_.Fail(section_->line, SectionLabel() + " has no " + QuotedName(key));
      return nullptr;
    }
    found->second.used = true;
    return &found->second;
  }

  std::string SectionLabel() const {
    return section_->name.empty() ? std::string("the header") : "[" + ShownName(section_->name) + "]";
  }

  void Fail(const Entry& entry, std::string_view key, const std::string& reason) {
    file_.Fail(entry.line, QuotedName(key) + ": " + reason);
  }

  // An empty result means that the failure has been reported already; the first branch falls
  // through and returns the empty value.
  std::optional<int> IntegerIn(const Entry& entry, std::string_view key, std::string_view word, IntRange range) {
    const std::optional<int> value = ParseNumber<int>(word);
    if (!value) {
      Fail(entry, key, QuotedName(word) + " is not a whole number");
    } else if (*value < range.low || *value > range.high) {
      Fail(entry, key, ShownName(word) + " is out of range " + std::to_string(range.low) + " to " + std::to_string(range.high));
      return std::nullopt;
    }
    return value;
  }

  std::optional<double> RealIn(const Entry& entry, std::string_view key, std::string_view word, RealRange range) {
    const std::optional<double> value = ParseNumber<double>(word);
    if (!value) {
      Fail(entry, key, QuotedName(word) + " is not a number");
    } else if (!(*value >= range.low && *value <= range.high)) {  // also refuses "nan"
      // The stream shows bounds in short form, 0 as "0" and 1000000 as "1e+06", where
      // std::to_string would add six decimals.
      std::ostringstream reason;
      reason << ShownName(word) << " is out of range " << range.low << " to " << range.high;
      Fail(entry, key, reason.str());
      return std::nullopt;
    }
    return value;
  }

  std::optional<bool> FlagIn(const Entry& entry, std::string_view key, std::string_view word) {
    if (word == "0" || word == "1") return word == "1";
    Fail(entry, key, QuotedName(word) + " is not 0 or 1");
    return std::nullopt;
  }

  // For fields of exactly one word. The value keeps what it had unless the word is accepted;
  // parseWord reports its own failures.
  template <class Value, class ParseWord>
  void ReadSingle(std::string_view key, Value& value, ParseWord parseWord) {
    const Entry* entry = Take(key);
    if (!entry) return;
    const std::vector<std::string_view> words = Words(entry->value);
    if (words.size() != 1) return Fail(*entry, key, "expected one value, found " + std::to_string(words.size()));
    if (const auto read = parseWord(*entry, words[0])) value = *read;
  }

  // Stores each word as it is accepted: two words for a list of five replace the first two values
  // and leave the other three. When a later word is refused, those before it have already been
  // stored.
  template <class Value, class ParseWord>
  void ReadList(std::string_view key, std::span<Value> values, ParseWord parseWord) {
    const Entry* entry = Take(key);
    if (!entry) return;
    const std::vector<std::string_view> words = Words(entry->value);
    if (words.empty() || words.size() > values.size()) {
      return Fail(*entry, key, "expected 1 to " + std::to_string(values.size()) + " values, found " +
                                   std::to_string(words.size()));
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
      const auto value = parseWord(*entry, words[i]);
      if (!value) return;
      values[i] = *value;
    }
  }

  SplitFile& file_;
  FileSection* section_;
};

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Returns the reason for the first value out of bounds, or nothing when all are within them.
std::optional<std::string> CheckWeatherPeriod(const WeatherPeriod& period) {
  if (!InRange(period.chance, 0, 100)) return "the chance must lie in 0 to 100";
  if (!InRange(period.visibility, 0, 100)) return "the visibility must lie in 0 to 100";
  for (int percent : {period.moveCost, period.artilleryFire, period.fire}) {
    if (!InRange(percent, 0, 1000)) return "the move cost and fire percentages must lie in 0 to 1000";
  }
  if (!InRange(period.attack, -1000, 1000)) return "the attack modifier must lie in -1000 to 1000";
  if (period.flags > (kWeatherNoCharges | kWeatherNoArcherStakes)) return "the flags must lie in 0 to 3";
  return std::nullopt;
}

// The weather list closes the file in its own text form, one entry to a line.
void ReadWeather(SplitFile& file, PdtTable& table) {
  FileSection* section = file.Find(kWeatherSection);
  if (!section) return file.Fail(file.LastLine(), "section [Weather] is missing");
  section->used = true;
  std::string body;
  // Gives each kept line its own line end again, so that with one entry to a line period i comes
  // from section->lines[i].
  for (const Entry& line : section->lines) body += line.value + '\n';
  std::istringstream in(body);
  std::string dateFault;
  const bool read = table.ReadWeatherPeriods(in, &dateFault);
  // The number of periods stored is also the index of the line at which reading stopped: after two
  // good entries, lines[2] is either the faulty one or the closing 0.
  const std::size_t count = table.weather.size();
  if (!read) {
    if (!dateFault.empty()) {
      return file.Fail(section->lines[count].line, "weather entry: the start is not a date of the calendar: " + dateFault);
    }
    // If there is a line at that index, it could not be read; if there is none, the list ran out
    // before its closing 0.
    if (count < section->lines.size()) return file.Fail(section->lines[count].line, "malformed weather entry");
    return file.Fail(file.LastLine(), "the weather list does not end with 0");
  }
  // lines[count] is the closing 0. Three periods make four lines, and 4 < 4 is false; a fifth line
  // would be reported.
  if (count + 1 < section->lines.size()) return file.Fail(section->lines[count + 1].line, "text after the end of the weather list");
  for (std::size_t i = 0; i < count; ++i) {
    if (const std::optional<std::string> reason = CheckWeatherPeriod(table.weather[i])) {
      return file.Fail(section->lines[i].line, "weather entry: " + *reason);
    }
  }
}

// Must come after the fields and the weather list are read, as those steps set the marks. Sections
// are checked in file order, but the map sorts entries by name, so the first unknown field
// reported need not be the first by line.
void RefuseUnknownFields(SplitFile& file) {
  for (const FileSection& section : file.Sections()) {
    if (!section.used) return file.Fail(section.line, "unknown section [" + ShownName(section.name) + "]");
    for (const auto& [key, entry] : section.entries) {
      if (!entry.used) return file.Fail(entry.line, "unknown field " + QuotedName(key));
    }
  }
}

}  // namespace

// The defaults go in first because short lists leave their remaining entries untouched. Each stage
// runs only if the ones before it succeeded. On false the table may hold a mix of defaults and
// values already read, and error gives file, line and reason; on true error is left as it was.
bool PdtTable::Read(std::istream& in, const std::string& fileName, std::string& error) {
  ResetDefaults();
  SplitFile file;
  file.Split(in);
  if (!file.Failure()) {
    fileVersion = file.Version();
    FieldReader reader(file);
    DescribePdtFields(*this, reader);
  }
  if (!file.Failure()) ReadWeather(file, *this);
  if (!file.Failure()) RefuseUnknownFields(file);
  if (const std::optional<ReadFailure>& failure = file.Failure()) {
    error = ShownName(fileName) + ", line " + std::to_string(failure->line) + ": " + failure->reason;
    return false;
  }
  return true;
}
