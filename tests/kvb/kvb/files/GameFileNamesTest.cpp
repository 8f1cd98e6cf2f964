/*
 * Checks how a play mode leads to a kind of battle file and how a name leads to a path below
 * "Saves" or "Scenarios". BattleFileType goes by the mode alone, while the path functions go by
 * the name: ScenarioPath and StartupBattlePath by the folder in front of it, ListedFilePath by its
 * extension. No test creates a file; they compare strings only.
 */
#include "kvb/kvb/files/GameFileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GameFileNamesTest, EachPlayModeSavesItsOwnKindOfBattle) {
  struct Case {
    ModemMode mode;
    std::string defaultName;
    std::string filter;
    std::string extension;
    bool binary;
  };
  // None and Record share one kind, and so do the network host and caller. Only the network kind
  // is binary.
  const Case cases[] = {
      {ModemMode::None, "Saves/battle.btl", "Battle Files (*.btl)|*.btl|", "btl", false},
      {ModemMode::Record, "Saves/battle.btl", "Battle Files (*.btl)|*.btl|", "btl", false},
      {ModemMode::PlayByEmail, "Saves/battle.bte", "PBEM Battle Files (*.bte)|*.bte|", "bte", false},
      {ModemMode::HotSeat, "Saves/battle.btt", "Hot Seat Battle Files (*.btt)|*.btt|", "btt", false},
      {ModemMode::NetworkHost, "Saves/battle.btx", "Encrypted Battle Files (*.btx)|*.btx|", "btx", true},
      {ModemMode::NetworkCaller, "Saves/battle.btx", "Encrypted Battle Files (*.btx)|*.btx|", "btx", true},
  };
  for (const Case& c : cases) {
    const GameFileType type = BattleFileType(c.mode);
    EXPECT_EQ(DefaultDialogName(type), c.defaultName) << static_cast<int>(c.mode);
    EXPECT_EQ(type.filter, c.filter);
    EXPECT_EQ(type.extension, c.extension);
    EXPECT_EQ(type.binary, c.binary);
  }
  EXPECT_EQ(DefaultDialogName(ScenarioFileType()), "Scenarios/main.scn");
  EXPECT_EQ(DefaultDialogName(ReplayFileType()), "Saves/main.btr");
  EXPECT_EQ(DefaultDialogName(SnapshotFileType()), "Saves/snapshot.jpg");
}

TEST(GameFileNamesTest, AFolderIsAPrefixWithItsSeparatorNeverAPartOfAName) {
  // Both separators count, but the folder must be the first part of the path and be followed by
  // one: a longer name, a deeper folder or the bare "Saves" does not match.
  EXPECT_TRUE(IsInFolder("Saves/x.btl", "Saves"));
  EXPECT_TRUE(IsInFolder("Saves\\x.btl", "Saves"));
  EXPECT_FALSE(IsInFolder("MySavesGame.btl", "Saves"));
  EXPECT_FALSE(IsInFolder("Saves2/x.btl", "Saves"));
  EXPECT_FALSE(IsInFolder("Old/Saves/x.btl", "Saves"));
  EXPECT_FALSE(IsInFolder("Saves", "Saves"));
}

// Names as the command line, the launcher or the file selection give them.
TEST(GameFileNamesTest, StartUpNamesLeadToTheirFiles) {
  struct Case {
    const char* name;
    std::string scenario;
    std::string battle;
  };
  // A bare name gets the folder of the function asked, whatever its extension. A backslash after a
  // known folder becomes a slash. For a battle, a leading "Scenarios" is replaced, so
  // "Scenarios/camp.btc" leads to "Saves/camp.btc", while another folder is kept behind "Saves/".
  // An absolute path stays as it is in both.
  const Case cases[] = {
      {"Veldmark.scn", "Scenarios/Veldmark.scn", "Saves/Veldmark.scn"},
      {"battle.btl", "Scenarios/battle.btl", "Saves/battle.btl"},
      {"Scenarios\\camp.btc", "Scenarios/camp.btc", "Saves/camp.btc"},
      {"Scenarios/camp.btc", "Scenarios/camp.btc", "Saves/camp.btc"},
      {"Saves\\battle.btl", "Saves/battle.btl", "Saves/battle.btl"},
      {"MySavesGame.btl", "Scenarios/MySavesGame.btl", "Saves/MySavesGame.btl"},
      {"MyScenarios.scn", "Scenarios/MyScenarios.scn", "Saves/MyScenarios.scn"},
      {"Games/Saves/x.btl", "Games/Saves/x.btl", "Saves/Games/Saves/x.btl"},
      {"/home/player/x.btl", "/home/player/x.btl", "/home/player/x.btl"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScenarioPath(c.name), c.scenario) << c.name;
    EXPECT_EQ(StartupBattlePath(c.name), c.battle) << c.name;
  }
  EXPECT_EQ(CampaignBattleName("Wend"), "Wend.btc");
}

TEST(GameFileNamesTest, ListedNamesAreBattlesByTheirExtension) {
  EXPECT_EQ(ListedFilePath("x.btl"), "Saves/x.btl");
  // The extension is compared without regard to case, but the path keeps the name as written.
  EXPECT_EQ(ListedFilePath("x.BTE"), "Saves/x.BTE");
  EXPECT_EQ(ListedFilePath("x.btc"), "Saves/x.btc");
  EXPECT_EQ(ListedFilePath("x.scn"), "Scenarios/x.scn");
  // Only the last extension counts, so this is a scenario in spite of the ".btl" inside; a name
  // without one goes to the scenarios too.
  EXPECT_EQ(ListedFilePath("my.btl.scn"), "Scenarios/my.btl.scn");
  EXPECT_EQ(ListedFilePath("noext"), "Scenarios/noext");
}

}  // namespace
