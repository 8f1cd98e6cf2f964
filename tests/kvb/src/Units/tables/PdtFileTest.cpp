/*
 * Runs parameter tables through their text form and back, and checks the errors for text that
 * breaks its rules. Helpers write a table to a string, read one from a string and swap a piece of
 * the text. The round-trip tests compare tables and text; the error tests change one piece of a
 * written default table and expect the file, line and reason in the message. Error lines are
 * looked up in the changed text, so the cases do not depend on fixed line numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kvb/src/Units/tables/PdtFields.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

std::string Written(const PdtTable& table) {
  std::ostringstream out;
  table.Write(out);
  return out.str();
}

// The path is just a label for error messages; the text comes from the string stream. Tests that
// check messages expect this same path.
bool ReadText(const std::string& text, PdtTable& table, std::string& error) {
  std::istringstream in(text);
  return table.Read(in, "Data/test.pdt", error);
}

// The 1-based number of the first line that equals the text.
int LineOf(const std::string& file, const std::string& line) {
  std::istringstream in(file);
  std::string read;
  for (int number = 1; std::getline(in, read); ++number) {
    if (read == line) return number;
  }
  // This records a failure without stopping the test, and 0 is returned since real lines count
  // from 1.
  ADD_FAILURE() << "no line \"" << line << "\"";
  return 0;
}

// Counts newlines, which equals the number of the last line as long as the text ends with one.
int LineCount(const std::string& file) {
  int count = 0;
  for (char c : file) count += c == '\n';
  return count;
}

// Replaces the first match and leaves later ones alone, so a piece that occurs in several sections
// changes in the earliest. A piece that is not found fails the test and returns the text
// unchanged; otherwise a case could run on an undamaged file.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A table that differs from the defaults in every kind of field.
PdtTable Sample() {
  PdtTable table;
  table.title = "Battle on the Holt Fields";
  table.general.firstSide = 1;
  table.general.cavalryChargeFactor = 2.75;
  table.time.dawnHour = 5;
  table.time.dawnMinute = 7;
  table.movement.disorderNumerator = 2;
  table.movement.disorderDenominator = 3;
  table.movementCosts[static_cast<int>(MoverClass::Cavalry)].hexside[12] = 3;
  table.archerStakes.allowed = true;
  table.command.wing[19] = 11;
  // 0.1 has no exact binary form, so the writer must print enough digits for the same double to
  // come back.
  table.casualty.combatFatigue = 0.1;
  table.weaponLetters[13].flags = {true, false, true, false, false, false, true};
  table.weaponLetters[25].secondTable[99] = 1e-3;
  WeatherPeriod fog;
  fog.start = GameDateTime(1187, 10, 5, 0, 0);
  fog.chance = 30;
  fog.flags = 3;
  // The blank in the name checks that a name is read to the end of its line and not to the first
  // blank.
  fog.name = "Night Fog";
  table.weather.push_back(fog);
  return table;
}

TEST(PdtFileTest, WrittenTablesReadBackEqual) {
  for (PdtTable table : {PdtTable(), Sample()}) {
    // A new table has file version 0, while a read one carries the version of its file; without
    // this the comparison below would fail.
    table.fileVersion = kPdtFileVersion;
    PdtTable read;
    std::string error;
    ASSERT_TRUE(ReadText(Written(table), read, error)) << error;
    EXPECT_EQ(read, table);
    // Comparing the text as well catches a value whose written form changes after one round trip.
    EXPECT_EQ(Written(read), Written(table));
  }
}

TEST(PdtFileTest, ReadingKeepsTheNationCount) {
  PdtTable table;
  // The count comes from Reset and not from the file, so the 7 has to survive reading a sample
  // whose own count is 1.
  table.Reset(7);
  std::string error;
  ASSERT_TRUE(ReadText(Written(Sample()), table, error)) << error;
  EXPECT_EQ(table.nationCount, 7);
}

TEST(PdtFileTest, ShippedParameterFilesRoundTripAndArePlayable) {
  for (const char* name : {"FieldBattle.pdt", "Siege.pdt"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadWholeFile(std::string(FWN_SOURCE_HOME) + "/Data/" + name);
    PdtTable table;
    // Must come before the read: the count is kept by reading, and HasMarchThresholds below looks
    // at the nations within that count.
    table.Reset(7);
    std::string error;
    ASSERT_TRUE(ReadText(text, table, error)) << error;
    // The text must match to the byte, so a shipped file has to stand exactly as the writer lays
    // it out. A comment or extra blank added by hand is readable but fails here.
    EXPECT_EQ(Written(table), text);
    EXPECT_GT(table.time.dayTurnMinutes, 0);
    EXPECT_GT(table.time.nightTurnMinutes, 0);
    EXPECT_GT(table.stacking.skirmisherFraction, 0);
    EXPECT_GT(table.stacking.squadronFraction, 0);
    EXPECT_GT(table.fatigue.maxFatigue, 0);
    for (const TerrainValues& costs : table.movementCosts) EXPECT_GT(costs.terrain[1], 0) << "Clear must be passable";
    // Seven entries are checked, the same count that Reset was given; the rest of the list may
    // stay 0.
    for (int nation = 0; nation < 7; ++nation) EXPECT_GT(table.command.brigade[nation], 0) << nation;
    EXPECT_TRUE(table.HasMarchThresholds());
    EXPECT_FALSE(table.weather.empty());
    // Comparing the two conditions covers both files: the siege file must have the flag set and
    // the field battle must not.
    EXPECT_EQ(table.siege.active != 0, std::string(name) == "Siege.pdt");
  }
}

TEST(PdtFileTest, CommentsBlankLinesAndShortListsAreAccepted) {
  std::string text = Written(PdtTable());
  text = Replaced(text, "[General Data]\n", "# the opening values\n\n   [General Data]  \n");
  // Two values fill entries 0 and 1. Entry 2 then keeps its default of 8, which tells a short list
  // apart from one that is padded with zeros or with its last value.
  text = Replaced(text, "Line Disorder = 8 8 8 8 8 8 8 8 8 8 8 8 8 8 8 8 8 8 8 8\n", "Line Disorder = 7   7\n");
  PdtTable table;
  std::string error;
  ASSERT_TRUE(ReadText(text, table, error)) << error;
  EXPECT_EQ(table.nationModifiers.lineDisorder[0], 7);
  EXPECT_EQ(table.nationModifiers.lineDisorder[1], 7);
  EXPECT_EQ(table.nationModifiers.lineDisorder[2], 8);
}

// One damaged file: the replacement to make and the message it must cause. The error line must be
// unique in the changed file, or its first match would give the wrong number.
struct BadFile {
  const char* what;
  std::string from;  // a piece of a written default table
  std::string to;    // and what stands there instead
  std::string errorLine;  // the line the error names, as it stands in the changed file; empty: the last line
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile;
// failures then show the case label and not the raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.what; }

class PdtFileErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(PdtFileErrorTest, NamesTheFileTheLineAndTheReason) {
  const BadFile& bad = GetParam();
  const std::string text = Replaced(Written(PdtTable()), bad.from, bad.to);
  // An empty errorLine stands for faults that show up at the end of the file, such as a missing
  // section.
  const int line = bad.errorLine.empty() ? LineCount(text) : LineOf(text, bad.errorLine);
  PdtTable table;
  std::string error;
  EXPECT_FALSE(ReadText(text, table, error));
  EXPECT_THAT(error, HasSubstr("Data/test.pdt, line " + std::to_string(line) + ": "));
  EXPECT_THAT(error, HasSubstr(bad.reason));
}

// Twenty zeros, each with a blank before it, so that it joins straight onto "Brigade =" and gives
// the default line. One more " 0" makes the 21 values that must be refused.
const std::string kTwentyOnes = " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

// A missing field is reported at its section header, a missing header field at the first line, and
// a missing section at the last line. The repeated field uses 9 and not 8 so that its line differs
// from the first one and LineOf finds the second. A misspelt [Fire Modifier] is expected to be
// reported as the missing [Fire Modifiers]. In the weather entries the numbers run date, time,
// chance and so on: 150 is a chance above 100, and 2 30 is the thirtieth of February.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdtFileErrorTest,
    ::testing::Values(
        BadFile{"missing field", "Max Counters = 8\n", "", "[Stacking Parameters]", "has no \"Max Counters\""},
        BadFile{"missing header field", "Description =\n", "", "Ferrowen parameter data, version 7",
                "the header has no \"Description\""},
        BadFile{"not a number", "Max Counters = 8\n", "Max Counters = eight\n", "Max Counters = eight",
                "\"Max Counters\": \"eight\" is not a whole number"},
        BadFile{"two numbers", "Max Counters = 8\n", "Max Counters = 8 9\n", "Max Counters = 8 9", "expected one value, found 2"},
        BadFile{"out of range", "First Side = 0\n", "First Side = 2\n", "First Side = 2", "2 is out of range 0 to 1"},
        BadFile{"real out of range", "Fire Low = 4\n", "Fire Low = -1.5\n", "Fire Low = -1.5", "-1.5 is out of range"},
        BadFile{"not a real", "Fire Low = 4\n", "Fire Low = nan\n", "Fire Low = nan", "is out of range"},
        BadFile{"too many nations", "Brigade =" + kTwentyOnes + "\n", "Brigade =" + kTwentyOnes + " 0\n",
                "Brigade =" + kTwentyOnes + " 0", "expected 1 to 20 values, found 21"},
        BadFile{"empty list", "Brigade =" + kTwentyOnes + "\n", "Brigade =\n", "Brigade =", "found 0"},
        BadFile{"bad list entry", "Multipliers = 1 1\n", "Multipliers = 1 x\n", "Multipliers = 1 x", "\"x\" is not a number"},
        BadFile{"bad flag", "Allowed = 0\n", "Allowed = 2\n", "Allowed = 2", "\"2\" is not 0 or 1"},
        BadFile{"bad time", "Dawn = 6:00\n", "Dawn = 25:00\n", "Dawn = 25:00", "is not a time of day"},
        BadFile{"time without minutes", "Dawn = 6:00\n", "Dawn = 6\n", "Dawn = 6", "expected a time"},
        BadFile{"zero denominator", "Disorder Movement = 1/2\n", "Disorder Movement = 1/0\n", "Disorder Movement = 1/0",
                "0 is out of range 1 to"},
        BadFile{"unknown field", "Max Counters = 8\n", "Max Counters = 8\nMax Countrs = 8\n", "Max Countrs = 8",
                "unknown field \"Max Countrs\""},
        BadFile{"repeated field", "Max Counters = 8\n", "Max Counters = 8\nMax Counters = 9\n", "Max Counters = 9",
                "appears twice"},
        BadFile{"no equals sign", "Max Counters = 8\n", "Max Counters 8\n", "Max Counters 8", "expected \"name = value\""},
        BadFile{"missing section", "[Fire Modifiers]\n", "", "", "section [Fire Modifiers] is missing"},
        BadFile{"misspelt section", "[Fire Modifiers]\n", "[Fire Modifier]\n", "", "section [Fire Modifiers] is missing"},
        BadFile{"unknown section", "[Weather]\n", "[Extra]\nA = 1\n[Weather]\n", "[Extra]", "unknown section [Extra]"},
        BadFile{"repeated section", "[Weather]\n", "[ Fire Modifiers ]\n[Weather]\n", "[ Fire Modifiers ]",
                "section [Fire Modifiers] appears twice"},
        BadFile{"not a parameter file", "Ferrowen parameter data, version 7\n", "Title = x\n", "Title = x",
                "not a parameter data file"},
        BadFile{"unknown version", "version 7\n", "version 8\n", "Ferrowen parameter data, version 8",
                "version 8 is not known"},
        BadFile{"malformed weather", "[Weather]\n0\n", "[Weather]\n1 1187 6 21 oops\n0\n", "1 1187 6 21 oops",
                "malformed weather entry"},
        BadFile{"unterminated weather", "[Weather]\n0\n", "[Weather]\n1 1187 6 21 12 0 50 20 100 100 100 0 0 Haze\n", "",
                "does not end with 0"},
        BadFile{"weather out of range", "[Weather]\n0\n", "[Weather]\n1 1187 6 21 12 0 150 20 100 100 100 0 0 Haze\n0\n",
                "1 1187 6 21 12 0 150 20 100 100 100 0 0 Haze", "the chance must lie in 0 to 100"},
        BadFile{"weather date", "[Weather]\n0\n", "[Weather]\n1 1187 2 30 12 0 50 20 100 100 100 0 0 Haze\n0\n",
                "1 1187 2 30 12 0 50 20 100 100 100 0 0 Haze", "not a date of the calendar"},
        BadFile{"after the weather", "[Weather]\n0\n", "[Weather]\n0\n1 1187 6 21 12 0 50 20 100 100 100 0 0 Haze\n",
                "1 1187 6 21 12 0 50 20 100 100 100 0 0 Haze", "text after the end of the weather list"}),
    CaseLabelName());

TEST(PdtFileTest, AnEmptyFileIsRefused) {
  PdtTable table;
  std::string error;
  EXPECT_FALSE(ReadText("", table, error));
  EXPECT_EQ(error, "Data/test.pdt, line 0: the file is empty");
}

}  // namespace
