/*
 * Checks how the engine finds the installed title, fills the global title values and prepares its
 * logs. A title counts as installed when its marker file lies in the current folder or the game
 * home. StartEngine returns an error text if there is none, and otherwise takes over that title's
 * row and nations and starts the logs. These values are global and outlive a test, so the fixture
 * gives each one a new folder and an empty nation table.
 */
#include "kvb/src/Units/support/EngineStartUp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/addons/StartupValues.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The file is closed at the end of the statement, so the engine can read it, move it or remove it
// straight away.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Runs each test in a fresh folder that serves as the current folder and the game home.
class EngineStartUpTest : public ::testing::Test {
protected:
  EngineStartUpTest() : previous_(std::filesystem::current_path()) {
    // Both places are searched for a title, so both must point at the empty folder, or a marker
    // file lying elsewhere could be found.
    std::filesystem::current_path(home_.Path());
    SetGameHome(home_.Path().string());
    Nations().Clear();
  }
  // The destructor body runs before the members are destroyed, so the process has already left the
  // folder when home_ goes away.
  ~EngineStartUpTest() override { std::filesystem::current_path(previous_); }

  TempFolder home_;

private:
  std::filesystem::path previous_;
};

// The refusal comes before any set-up: the nations stay empty, the side names keep their defaults
// and no log folder is made. The message names a marker file and the folder searched, so a player
// can see what is expected where.
TEST_F(EngineStartUpTest, WithoutATitleItRefusesAndTouchesNoTitleValue) {
  const std::optional<std::string> error = StartEngine();
  ASSERT_TRUE(error.has_value());
  EXPECT_THAT(*error, HasSubstr("No title of the series is installed"));
  EXPECT_THAT(*error, HasSubstr("fwn1"));
  EXPECT_THAT(*error, HasSubstr(home_.Path().string()));
  EXPECT_EQ(titleIndex, -1);
  EXPECT_EQ(Nations().NationCount(), 0);
  EXPECT_TRUE(sideNames[0] == "Side A");
  EXPECT_FALSE(std::filesystem::exists(home_ / "Logs"));
}

TEST_F(EngineStartUpTest, TakesThisTitlesRowAndNations) {
  // An empty file is enough, because only its presence counts.
  WriteFile(home_ / "fwn1", "");
  ASSERT_FALSE(StartEngine().has_value());
  EXPECT_EQ(titleIndex, 9);
  EXPECT_EQ(gameId, 9);
  EXPECT_EQ(engineVariant, kSiegeEngineVariant);
  EXPECT_EQ(artLayout, 1);
  EXPECT_TRUE(IsSiegeTitle());
  EXPECT_TRUE(sideNames[0] == "Crown of Ferrowen");
  EXPECT_TRUE(sideNames[1] == "Marcher League");
  EXPECT_TRUE(mapDecodingText == "Ferrowen Book I");
  EXPECT_TRUE(titleSwitches.hasArcherStakes);
  EXPECT_FALSE(titleSwitches.detachedMeleeInfantryOnly);
  EXPECT_TRUE(engineManual == "Engine Manual 1.pdf");
  EXPECT_TRUE(companyKey == "QJX LLC");
  EXPECT_EQ(GameHome(), std::filesystem::current_path().string());
  EXPECT_EQ(_loglevel, 1);

  // The nations are compared with the row itself, so changing their data in the table does not
  // break this test.
  const TitleRow& row = TitleRowOf(9);
  ASSERT_EQ(Nations().NationCount(), static_cast<int>(row.nations.size()));
  for (int i = 0; i < Nations().NationCount(); ++i) {
    EXPECT_EQ(Nations().NationName(i), row.nations[i].name);
    EXPECT_EQ(Nations().NationSide(i), row.nations[i].side);
    EXPECT_EQ(Nations().NationRed(i), row.nations[i].red);
    EXPECT_EQ(Nations().NationGreen(i), row.nations[i].green);
    EXPECT_EQ(Nations().NationBlue(i), row.nations[i].blue);
  }
}

TEST_F(EngineStartUpTest, AnEarlierCodeWinsAndItsRowReplacesTheNations) {
  WriteFile(home_ / "fwn1", "");
  ASSERT_FALSE(StartEngine().has_value());
  // Both markers are now present, and title 3 is chosen over 9. The second start must replace the
  // first title's nations rather than add to them, which the count below shows.
  WriteFile(home_ / "series03", "");
  ASSERT_FALSE(StartEngine().has_value());
  EXPECT_EQ(titleIndex, 3);
  EXPECT_EQ(gameId, 3);
  EXPECT_EQ(engineVariant, TitleRowOf(3).engineVariant);
  EXPECT_TRUE(titleSwitches.hasArcherStakes);  // game id 3 uses archer stakes whatever its variant
  EXPECT_FALSE(TitleSwitchesForEngineVariant(engineVariant).hasArcherStakes);
  EXPECT_EQ(Nations().NationCount(), static_cast<int>(TitleRowOf(3).nations.size()));
  EXPECT_FALSE(IsSiegeTitle());
  EXPECT_THAT(ReadWholeFile(home_ / "Logs" / "engine.log"), HasSubstr("_Game is Ferrowen Book I\n"))
      << "the log names the program, whichever title runs";
}

TEST_F(EngineStartUpTest, PreparesTheLogFilesAndWritesTheStartUpLines) {
  WriteFile(home_ / "fwn1", "");
  // Each old file carries its own name as text, so the checks below can tell where it ended up:
  // engine.log starts afresh, path.log is removed, ai.log becomes ai.bak.log in place of the
  // earlier backup, and error.log is kept.
  for (const char* name : {"error.log", "engine.log", "path.log", "ai.log", "ai.bak.log"}) {
    WriteFile(home_ / "Logs" / name, std::string("old ") + name + "\n");
  }
  // Set before the start, because the start-up lines report the level. Finding 3 in the log shows
  // that the engine keeps a level already chosen.
  _loglevel = 3;
  ASSERT_FALSE(StartEngine().has_value());

  const std::string engine = ReadWholeFile(home_ / "Logs" / "engine.log");
  EXPECT_THAT(engine, Not(HasSubstr("old engine.log")));
  EXPECT_THAT(engine, HasSubstr(" 4.06.4 startup\n"));
  EXPECT_THAT(engine, HasSubstr("_Game is Ferrowen Book I\n"));
  EXPECT_THAT(engine, HasSubstr("_GameHomeDirectory is " + GameHome() + "\n"));
  EXPECT_THAT(engine, HasSubstr("_loglevel is 3, _ai_loglevel is 0\n"));
  EXPECT_THAT(engine, HasSubstr("[INFO ID 1]"));
  EXPECT_FALSE(std::filesystem::exists(home_ / "Logs" / "path.log"));
  EXPECT_FALSE(std::filesystem::exists(home_ / "Logs" / "ai.log"));
  EXPECT_EQ(ReadWholeFile(home_ / "Logs" / "ai.bak.log"), "old ai.log\n");
  EXPECT_EQ(ReadWholeFile(home_ / "Logs" / "error.log"), "old error.log\n");
  EXPECT_EQ(LogFilePath(LogDestination::EngineLog), (home_ / "Logs" / "engine.log").string());
}

TEST_F(EngineStartUpTest, DetectionAlsoLooksInTheGameHome) {
  TempFolder elsewhere;
  WriteFile(home_ / "fwn1", "");
  // The current folder has no marker now, so title 9 can only come from the game home. Once the
  // home points to the same empty folder, detection also sets titleIndex back to -1 instead of
  // keeping the last title.
  std::filesystem::current_path(elsewhere.Path());
  EXPECT_EQ(DetectTitle(), 9);
  EXPECT_EQ(titleIndex, 9);
  SetGameHome(elsewhere.Path().string());
  EXPECT_EQ(DetectTitle(), -1);
  EXPECT_EQ(titleIndex, -1);
}

}  // namespace
