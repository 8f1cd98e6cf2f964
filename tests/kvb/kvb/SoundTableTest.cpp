/*
 * Checks how a sound table is read from text: 26 weapon counts for 'A' to 'Z', the infantry and
 * cavalry melee counts, 26 movement counts and 26 class letters, in that order. Several tests
 * build such text with Row, pass it through Read and compare both halves of the result, the table
 * and the list of problems. The last two tests load Data/sounds.dat instead, and the final one
 * turns its counts into file names and looks for them under Media.
 */
#include "kvb/kvb/SoundTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The name given here is what the problem texts begin with, as in "Data/sounds.dat:2: ..."; the
// text itself comes from memory.
SoundTableReading Read(const std::string& text) {
  std::istringstream in(text);
  return ReadSoundTable(in, "Data/sounds.dat");
}

// 26 values of one kind in file form, the letter's value where given and the rest filled.
std::string Row(const std::string& filler, std::initializer_list<std::pair<char, std::string>> values) {
  std::string row;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string value = filler;
    // When a letter is given twice the later pair wins, and a key outside 'A' to 'Z' is ignored.
    for (const auto& [at, given] : values) {
      if (at == letter) value = given;
    }
    // The break after 'Z' makes a row a single line and keeps its last value apart from the text
    // appended next. Tests that expect a line number in a problem rely on this.
    row += value + (letter == 'Z' ? "\n" : " ");
  }
  return row;
}

// Weapon and melee counts start at 1 but movement counts at 0, so a table filled with one number
// throughout would fail here. The trace tells which call a failure came from.
void ExpectDefaults(const SoundTable& table, const std::string& context) {
  SCOPED_TRACE(context);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    EXPECT_EQ(table.WeaponCount(letter), 1) << letter;
    EXPECT_EQ(table.MovementCount(letter), 0) << letter;
    EXPECT_EQ(table.ClassOfWeaponType(letter), '0') << letter;
  }
  EXPECT_EQ(table.infantryMeleeCount, 1);
  EXPECT_EQ(table.cavalryMeleeCount, 1);
}

TEST(SoundTableTest, WithoutAFileOrWithAnEmptyOneEveryEntryKeepsItsDefault) {
  const TempFolder folder;
  // Nothing here writes sounds.dat into the folder, so the load meets a missing file, which must
  // not count as a problem.
  const SoundTableReading missing = LoadSoundTable((folder / "sounds.dat").string());
  ExpectDefaults(missing.table, "missing file");
  EXPECT_THAT(missing.problems, IsEmpty());

  const SoundTableReading empty = Read(" \n\t\n");
  ExpectDefaults(empty.table, "blank file");
  EXPECT_THAT(empty.problems, IsEmpty());
}

TEST(SoundTableTest, AFullFileSetsEveryEntryInOrderWhateverTheWhiteSpace) {
  std::ostringstream text;
  // With 0 as the filler, an unlisted weapon count such as that of 'B' has to come out as 0; had
  // its value been skipped, the default 1 would remain. The blank line and the tab between 2 and 5
  // must make no difference.
  text << Row("0", {{'A', "3"}, {'I', "1"}, {'Z', "4"}}) << "2\n\n\t5\n"
       << Row("0", {{'C', "2"}, {'G', "1"}}) << Row("0", {{'A', "B"}, {'M', "A"}, {'Z', "X"}});
  const SoundTableReading reading = Read(text.str());
  EXPECT_THAT(reading.problems, IsEmpty());
  const SoundTable& table = reading.table;
  EXPECT_EQ(table.WeaponCount('A'), 3);
  EXPECT_EQ(table.WeaponCount('I'), 1);
  EXPECT_EQ(table.WeaponCount('B'), 0);
  EXPECT_EQ(table.WeaponCount('Z'), 4);
  EXPECT_EQ(table.infantryMeleeCount, 2);
  EXPECT_EQ(table.cavalryMeleeCount, 5);
  EXPECT_EQ(table.MovementCount('C'), 2);
  EXPECT_EQ(table.MovementCount('G'), 1);
  EXPECT_EQ(table.MovementCount('I'), 0);
  EXPECT_EQ(table.ClassOfWeaponType('A'), 'B');
  EXPECT_EQ(table.ClassOfWeaponType('M'), 'A');
  EXPECT_EQ(table.ClassOfWeaponType('Z'), 'X');
  EXPECT_EQ(table.ClassOfWeaponType('C'), '0');
}

// The letter table's characters are taken one by one, so they may also stand together.
TEST(SoundTableTest, ClassLettersAreTheNextCharactersThatAreNotWhiteSpace) {
  // The counts have to be complete, 26 + 2 + 26 values, or the letters after them would be read as
  // numbers.
  const std::string counts = Row("1", {}) + "1 1\n" + Row("0", {});
  const SoundTableReading reading = Read(counts + "BB XX\nTT0000A0A0XTT0000000\n");
  EXPECT_THAT(reading.problems, IsEmpty());
  const std::string expected = "BBXXTT0000A0A0XTT0000000";
  // The 24 characters belong to 'A' through 'X': index 4 is the first 'T' and goes to 'E', index
  // 10 is an 'A' and goes to 'K'.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(reading.table.ClassOfWeaponType(static_cast<char>('A' + i)), expected[i]) << static_cast<char>('A' + i);
  }
  // The last two letters were not in the file.
  EXPECT_EQ(reading.table.ClassOfWeaponType('Y'), '0');
  EXPECT_EQ(reading.table.ClassOfWeaponType('Z'), '0');
}

TEST(SoundTableTest, LettersOutsideTheTableHaveNoSoundAndNoClass) {
  const SoundTable table;
  // In ASCII '@' comes just before 'A' and '[' just after 'Z', so they catch a range check that is
  // off by one. The messages print the code as a number because '\0' has no visible form.
  for (const char letter : {'a', 'z', '0', '@', '[', ' ', '\0'}) {
    EXPECT_EQ(table.WeaponCount(letter), 0) << int{letter};
    EXPECT_EQ(table.MovementCount(letter), 0) << int{letter};
    EXPECT_EQ(table.ClassOfWeaponType(letter), '0') << int{letter};
  }
}

TEST(SoundTableTest, AShortFileLeavesTheRestAtTheirDefaults) {
  // Three numbers set 'A', 'B' and 'C', so 'D' is the first to keep its default. Running out of
  // input is no problem, unlike a value that cannot be read.
  const SoundTableReading reading = Read("0 2 0\n");
  EXPECT_THAT(reading.problems, IsEmpty());
  EXPECT_EQ(reading.table.WeaponCount('A'), 0);
  EXPECT_EQ(reading.table.WeaponCount('B'), 2);
  EXPECT_EQ(reading.table.WeaponCount('C'), 0);
  EXPECT_EQ(reading.table.WeaponCount('D'), 1);
  EXPECT_EQ(reading.table.infantryMeleeCount, 1);
  EXPECT_EQ(reading.table.MovementCount('A'), 0);
  EXPECT_EQ(reading.table.ClassOfWeaponType('A'), '0');

  const SoundTableReading withoutLetters = Read(Row("2", {}) + "3 3\n" + Row("1", {}) + "A B");
  EXPECT_THAT(withoutLetters.problems, IsEmpty());
  EXPECT_EQ(withoutLetters.table.MovementCount('Z'), 1);
  EXPECT_EQ(withoutLetters.table.ClassOfWeaponType('B'), 'B');
  EXPECT_EQ(withoutLetters.table.ClassOfWeaponType('C'), '0');
}

TEST(SoundTableTest, ANumberThatCannotBeReadCountsAsZeroAndEndsTheReading) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"1 1\n1 x 5 5", "Data/sounds.dat:2: \"x\" is not a number; the weapon count of 'D' is 0 and the rest of the file "
                       "is not read"},
      {"1 1 1 12abc 5", "Data/sounds.dat:1: \"abc\" is not a number; the weapon count of 'E' is 0 and the rest of the "
                        "file is not read"},
      {"1 1 1 99999999999 5", "Data/sounds.dat:1: \"99999999999\" is not a number; the weapon count of 'D' is 0 and "
                              "the rest of the file is not read"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    const SoundTableReading reading = Read(test.text);
    EXPECT_THAT(reading.problems, ElementsAre(test.problem));
    // Takes the failed letter out of the expected message, the character right after "of '", which
    // is 'E' for the second case.
    const char failed = test.problem[std::string_view(test.problem).find("of '") + 4];
    EXPECT_EQ(reading.table.WeaponCount(failed), 0);
    // The 5 that follows the bad value must not reach the next letter, so the remaining counts
    // still have to be 1.
    for (char letter = failed + 1; letter <= 'Z'; ++letter) EXPECT_EQ(reading.table.WeaponCount(letter), 1) << letter;
    EXPECT_EQ(reading.table.cavalryMeleeCount, 1);
  }
}

TEST(SoundTableTest, CountsStayWithinTheVariantsAFileMayName) {
  // A count of 100 is allowed and draws no message, while 101 does. 2000000000 fits in a 32-bit
  // int, so it is cut to 100 and the reading goes on, unlike the overflowing number in the test
  // above.
  const SoundTableReading reading = Read(Row("1", {{'B', "-4"}, {'C', "100"}, {'D', "2000000000"}}) + "-1 101\n" +
                                         Row("0", {{'G', "-7"}}));
  EXPECT_EQ(reading.table.WeaponCount('B'), 0);
  EXPECT_EQ(reading.table.WeaponCount('C'), 100);
  EXPECT_EQ(reading.table.WeaponCount('D'), 100);
  EXPECT_EQ(reading.table.infantryMeleeCount, 0);
  EXPECT_EQ(reading.table.cavalryMeleeCount, 100);
  EXPECT_EQ(reading.table.MovementCount('G'), 0);
  EXPECT_THAT(reading.problems,
              ElementsAre("Data/sounds.dat:1: the weapon count of 'B' is -4; counts run from 0 to 100, so 0 is used",
                          "Data/sounds.dat:1: the weapon count of 'D' is 2000000000; counts run from 0 to 100, so 100 "
                          "is used",
                          "Data/sounds.dat:2: the infantry melee count is -1; counts run from 0 to 100, so 0 is used",
                          "Data/sounds.dat:2: the cavalry melee count is 101; counts run from 0 to 100, so 100 is used",
                          "Data/sounds.dat:3: the movement count of 'G' is -7; counts run from 0 to 100, so 0 is used"));
}

TEST(SoundTableTest, AClassLetterThatNamesNoClassIsReportedAndMakesNoSound) {
  // Weapon types 'A' to 'D' get 'a', '0', '/' and 'B'. An odd character is stored as it stands and
  // does not end the reading, so 'D' still gets its class.
  const SoundTableReading reading = Read(Row("1", {}) + "1 1\n" + Row("0", {}) + "a 0 / B");
  EXPECT_EQ(reading.table.ClassOfWeaponType('A'), 'a');
  EXPECT_EQ(reading.table.WeaponCount('a'), 0);
  EXPECT_EQ(reading.table.ClassOfWeaponType('C'), '/');
  EXPECT_EQ(reading.table.ClassOfWeaponType('D'), 'B');
  EXPECT_THAT(reading.problems,
              ElementsAre("Data/sounds.dat:4: the sound class of weapon type 'A' is 'a', not a letter 'A' to 'Z' nor "
                          "'0'; it makes no sound",
                          "Data/sounds.dat:4: the sound class of weapon type 'C' is '/', not a letter 'A' to 'Z' nor "
                          "'0'; it makes no sound"));
}

TEST(SoundTableTest, TheTitlesTableReadsWhole) {
  const std::string path = std::string(FWN_SOURCE_HOME) + "/Data/sounds.dat";
  const SoundTableReading reading = LoadSoundTable(path);
  EXPECT_THAT(reading.problems, IsEmpty());
  // Bows, crossbows, thrown weapons and the throwing engines each have a class.
  EXPECT_EQ(reading.table.ClassOfWeaponType('A'), 'B');
  EXPECT_EQ(reading.table.ClassOfWeaponType('C'), 'X');
  EXPECT_EQ(reading.table.ClassOfWeaponType('E'), 'T');
  EXPECT_EQ(reading.table.ClassOfWeaponType('M'), 'A');
  EXPECT_EQ(reading.table.ClassOfWeaponType('I'), '0');
}

// The generator writes every sound the title's table can name: each variant of each class,
// the classes a weapon without one of its own falls back to, and the melee sound of the
// battering ram's weapon type.
TEST(SoundTableTest, EverySoundTheTitlesTableNamesIsGenerated) {
  // The problems are dropped here; the test before this one requires that there are none.
  const SoundTable table = LoadSoundTable(std::string(FWN_SOURCE_HOME) + "/Data/sounds.dat").table;
  std::vector<std::string> names = {"Nmelee0.wav"};
  // Variants are numbered from 0: a count of 3 for 'B' adds Bweapon0.wav, Bweapon1.wav and
  // Bweapon2.wav, and a count of 0 adds nothing. A format must take the letter first and the
  // number second.
  const auto add = [&names](const char* format, char letter, int count) {
    for (int variant = 0; variant < count; ++variant) {
      char name[64];
      std::snprintf(name, sizeof name, format, letter, variant);
      names.emplace_back(name);
    }
  };
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    add("%cweapon%d.wav", letter, table.WeaponCount(letter));
    add("%cexplosion%d.wav", letter, table.WeaponCount(letter));
    add("%cMovement%d.wav", letter, table.MovementCount(letter));
  }
  add("%cmelee%d.wav", 'i', table.infantryMeleeCount);
  add("%cmelee%d.wav", 'c', table.cavalryMeleeCount);
  // A count of 0 would add no names for these letters and the file check below would pass without
  // noticing, so the counts are checked on their own.
  for (const char fallback : {'I', 'S', 'A'}) EXPECT_GT(table.WeaponCount(fallback), 0) << fallback;
  for (const std::string& name : names) {
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(FWN_GAME_HOME) / "Media" / name)) << name;
  }
}

}  // namespace
