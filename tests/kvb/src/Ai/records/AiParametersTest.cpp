/*
 * Checks the table of computer-player parameters: its defaults, reading it from text, setting
 * single values, loading the data file and scaling distances by map. Reading fills the table value
 * by value and stops at the first bad one, so earlier values stay and the rest keep their
 * defaults. It returns an empty text on success and otherwise a message, which FromDataFile sends
 * to the error log.
 */
#include "kvb/src/Ai/records/AiParameters.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

using Values = std::array<int, kAiParameterCount>;

// These stand in index order, which is not the order of the file: index 2 is the proximity range,
// and the last three are the formation switch and the two percentage limits.
constexpr Values kDefaults = {2, 4, 20, 10, 2, 300, 5, 80, 5, 50, 40, 50, 10, 10,
                              6, 4, 6,  4,  10, 10, 10, 10, 15, 15, 0, 50, 66};

Values ValuesOf(const AiParameters& parameters) {
  Values values{};
  for (int i = 0; i < kAiParameterCount; ++i) values[static_cast<std::size_t>(i)] = parameters[i];
  return values;
}

// "1 2 3 ... n" with the given value in place of the numbers at the positions given.
std::string Numbers(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += std::to_string(n) + (n % 10 == 0 ? "\n" : " ");
  return text;
}

TEST(AiParametersTest, TheBuiltInValuesAreTheDefaults) { EXPECT_EQ(ValuesOf(AiParameters()), kDefaults); }

// The file gives 25 values in its own order, or 27 with the last two distance limits;
// the first value that is not a whole number in its range, and every value after it,
// keeps the default, and the message names the file, the line and the value.
TEST(AiParametersTest, TheFileGivesItsValuesInItsOwnOrder) {
  Values shortForm = kDefaults;
  // Positions 1 to 25 of "1 2 ... 22 1 24 25" by parameter index.
  const int shortIndexes[] = {0, 1, 2, 4, 5, 6, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 18, 19};
  // The two orders part at the fourth value, which goes to index 4; the seventh goes to index 3
  // and the nineteenth to index 20.
  for (int position = 0; position < 22; ++position) shortForm[shortIndexes[position]] = position + 1;
  shortForm[kAiFormationSwitch] = 1;
  shortForm[kAiPercentLimit1] = 24;
  shortForm[kAiPercentLimit2] = 25;
  Values longForm = shortForm;
  // The long form's last two values fill distance limits that the short form leaves at 15.
  longForm[kAiDistanceLimit3] = 26;
  longForm[kAiDistanceLimit3 + 1] = 27;
  Values badSwitch = shortForm;
  badSwitch[kAiFormationSwitch] = 0;
  badSwitch[kAiPercentLimit1] = 50;
  badSwitch[kAiPercentLimit2] = 66;
  Values badRange = kDefaults;
  badRange[0] = 1;
  badRange[1] = 2;
  Values tooFar = badRange;
  tooFar[kAiProximityRange] = 63;
  tooFar[4] = 4;

  // The 23rd value is 1 and not 23 because the switch accepts nothing but 0 and 1.
  const std::string shortText = Numbers(22) + "1 24 25";
  struct Case {
    const char* what;
    std::string text;
    Values values;
    std::string problem;
  } cases[] = {
      {"empty", "", kDefaults, ""},
      {"short form", shortText, shortForm, ""},
      {"long form", shortText + "\n26 27\n", longForm, ""},
      {"more than the long form", shortText + " 26 27 28 x", longForm, ""},
      {"bad switch", Numbers(22) + "2 24 25 26 27", badSwitch,
       "Data/main.ai, line 3: value 23 (AI parameter 24) \"2\" is outside 0 to 1; it and the values "
       "after it keep their defaults"},
      {"proximity range beyond the grids", "1 2\n\n64 4", badRange,
       "Data/main.ai, line 3: value 3 (AI parameter 2) \"64\" is outside 1 to 63; it and the values "
       "after it keep their defaults"},
      {"proximity range at the grids' limit", "1 2 63 4 -5", tooFar,
       "Data/main.ai, line 1: value 5 (AI parameter 5) \"-5\" is outside 0 to 1000; it and the values "
       "after it keep their defaults"},
      {"not a number", "1 2 20x", badRange,
       "Data/main.ai, line 1: value 3 (AI parameter 2) \"20x\" is not a whole number from 1 to 63; it and the "
       "values after it keep their defaults"},
      {"percentage", Numbers(7) + "\n101", [] {
         Values v = kDefaults;
         const int firstSeven[] = {0, 1, 2, 4, 5, 6, 3};
         for (int p = 0; p < 7; ++p) v[firstSeven[p]] = p + 1;
         return v;
       }(),
       "Data/main.ai, line 2: value 8 (AI parameter 7) \"101\" is outside 0 to 100; it and the values "
       "after it keep their defaults"},
  };
  for (const Case& c : cases) {
    // A new table for each case, so that values the reading never reached show as defaults, even
    // where valid numbers follow the bad one.
    AiParameters parameters;
    std::istringstream in(c.text);
    EXPECT_EQ(parameters.Read(in, kAiParametersFile), c.problem) << c.what;
    EXPECT_EQ(ValuesOf(parameters), c.values) << c.what;
  }
}

TEST(AiParametersTest, AValueIsSetOnlyWithinItsRange) {
  AiParameters parameters;
  EXPECT_TRUE(parameters.Set(kAiPercentLimit1, 90));
  EXPECT_EQ(parameters[kAiPercentLimit1], 90);
  // A refused value leaves the one set before, 90, and does not bring back the default 50.
  EXPECT_FALSE(parameters.Set(kAiPercentLimit1, 101));
  EXPECT_FALSE(parameters.Set(kAiProximityRange, kMaxProximityRange + 1));
  EXPECT_FALSE(parameters.Set(kAiFormationSwitch, -1));
  EXPECT_FALSE(parameters.Set(kAiParameterCount, 1));
  EXPECT_EQ(parameters[kAiPercentLimit1], 90);
  EXPECT_EQ(parameters[kAiProximityRange], 20);
}

class AiParametersFileTest : public ::testing::Test {
protected:
  AiParametersFileTest() : previousHome_(GameHome()) {
    // The home is a setting outside this object, so the old one is fetched in the initialiser,
    // before this line replaces it.
    SetGameHome(home.Path().string());
    SetLogFolder(logs.Path().string());
  }
  ~AiParametersFileTest() override {
    // The destructor's body runs before the temporary folders are destroyed, so neither setting
    // outlives the folder it points to.
    SetLogFolder("");
    SetGameHome(previousHome_);
  }

  void WriteFile(const std::string& text) const {
    std::filesystem::create_directories(home / "Data");
    // An ofstream does not create folders, hence the step before. The stream is a temporary that
    // closes at the end of the statement, so the text is written out before a test reads it.
    std::ofstream(home / kAiParametersFile) << text;
  }

  std::string ErrorLog() const { return ReadWholeFile(LogFilePath(LogDestination::ErrorLog)); }

  TempFolder home;
  TempFolder logs;

private:
  std::string previousHome_;
};

TEST_F(AiParametersFileTest, WithoutTheFileTheDefaultsHoldAndNothingIsSaid) {
  EXPECT_EQ(ValuesOf(AiParameters::FromDataFile()), kDefaults);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AiParametersFileTest, ABadValueGoesToTheErrorLogWithItsLine) {
  WriteFile("3\n4\n100\n");
  const AiParameters parameters = AiParameters::FromDataFile();
  EXPECT_EQ(parameters[0], 3);
  EXPECT_EQ(parameters[kAiProximityRange], 20);
  const std::string expected = "Data/main.ai, line 3: value 3 (AI parameter 2) \"100\" is outside 1 to 63";
  EXPECT_NE(ErrorLog().find(expected), std::string::npos) << ErrorLog();
}

// The title's own file holds the defaults, in the long form.
TEST(AiParametersShippedTest, TheTitlesFileReadsCleanlyToTheDefaults) {
  std::ifstream file(std::filesystem::path(FWN_SOURCE_HOME) / kAiParametersFile);
  // An empty text also gives the defaults and no message, so without this check a missing file
  // could pass for a good one.
  ASSERT_TRUE(file);
  AiParameters parameters;
  EXPECT_EQ(parameters.Read(file, kAiParametersFile), "");
  EXPECT_EQ(ValuesOf(parameters), kDefaults);
}

TEST(AiDistanceScaleTest, DistancesDoubleOnLargeScaleMapsOutsideSieges) {
  EXPECT_EQ(ScaleDistance(10, 0, false), 10);
  EXPECT_EQ(ScaleDistance(10, 1, false), 20);
  EXPECT_EQ(ScaleDistance(10, 1, true), 10);
  // Doubling belongs to the switch value 1, not to any value other than 0.
  EXPECT_EQ(ScaleDistance(10, 2, false), 10);

  GameBuilder plain;
  std::unique_ptr<Control> game = plain.Build();
  // ScaledParameter takes the switch and the siege state from the game itself, so the defaults 10
  // and 20 become 20 and 40 here, while the siege game below keeps 10 with the same switch.
  game->scaleSwitch = 1;
  EXPECT_EQ(game->ScaledParameter(kAiDistanceLimit1), 20);
  EXPECT_EQ(game->ScaledParameter(kAiProximityRange), 40);
  GameBuilder siege;
  siege.Parameters([](PdtTable& table) { table.siege.active = 1; });
  std::unique_ptr<Control> siegeGame = siege.Build();
  siegeGame->scaleSwitch = 1;
  EXPECT_EQ(siegeGame->ScaledParameter(kAiDistanceLimit1), 10);
}

}  // namespace
