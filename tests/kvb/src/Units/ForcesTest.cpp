/*
 * Drives a whole Control object to check how its per-hex tables and game state are created, freed,
 * reset and resized. The tables must match the grid at each step: one hex at first, then the size
 * of the last map that loaded. Read takes its input from file names set on the game beforehand, so
 * the file tests first fill a temporary game home, set a name, call Read and then inspect the
 * tables and the error text. A separate test builds a bare Units object to pin the answers its
 * layer gives by itself.
 */
#include "kvb/src/Units/Forces.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/addons/Auxiliary.h"
#include "common/addons/StartupValues.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/mapfile/MapFileWriter.h"
#include "kvb/src/Units/state/ScenarioHeader.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitleScope.h"

namespace {

using ::testing::HasSubstr;

const DirectionSet kNoSides(HexDirection::None.Value());

// The size of every per-hex table the base layers keep, each checked against one size.
void ExpectTablesSized(Forces& forces, int width, int height) {
  // A generic lambda, because the tables hold different element types. It uses EXPECT rather than
  // ASSERT, so one call reports each table of the wrong size by name instead of stopping at the
  // first.
  const auto expectSize = [&](const auto& table, const char* name) {
    EXPECT_EQ(table.Width(), width) << name;
    EXPECT_EQ(table.Height(), height) << name;
  };
  expectSize(forces.unitStacks, "unit stacks");
  expectSize(forces.objectives, "objectives");
  expectSize(forces.spotted[0], "spotted 0");
  expectSize(forces.spotted[1], "spotted 1");
  expectSize(forces.supplySourceSide, "supply sources");
  expectSize(forces.breastworks, "breastworks");
  expectSize(forces.archerStakes, "archer stakes");
  expectSize(forces.ladders, "ladders");
  expectSize(forces.bridges, "bridges");
  expectSize(forces.wallsA, "walls A");
  expectSize(forces.wallsB, "walls B");
  expectSize(forces.gates, "gates");
  expectSize(forces.towersA, "towers A");
  expectSize(forces.towersB, "towers B");
  expectSize(forces.hexFlags, "hex flags");
  expectSize(forces.meleeMarks, "melee marks");
  // Goes only as far as LossTableCount(), so loss tables beyond that count are not checked here.
  for (int nation = 0; nation < forces.LossTableCount(); ++nation) expectSize(forces.lossTables[nation], "losses");
}

// Members are built in declaration order and destroyed in reverse, so the title scope is in place
// before the Control is constructed and outlives it. Keep title above game.
class ForcesTest : public ::testing::Test {
protected:
  TitleScope title;
  std::unique_ptr<Control> game = std::make_unique<Control>();
};

TEST_F(ForcesTest, AFreshObjectHasOneEmptyHex) {
  ASSERT_EQ(game->grid.Width(), 1);
  ASSERT_EQ(game->grid.Height(), 1);
  ExpectTablesSized(*game, 1, 1);
  EXPECT_TRUE(game->unitStacks[0][0].IsEmpty());
  EXPECT_EQ(game->ladders[0][0], kNoSides);
  EXPECT_EQ(game->bridges[0][0].sides, kNoSides);
  EXPECT_EQ(game->gates[0][0].sides, kNoSides);
  // No side is -1 rather than 0, since 0 is itself a valid index, as in spotted[0].
  EXPECT_EQ(game->supplySourceSide[0][0], -1);
  EXPECT_EQ(game->spotted[0][0][0], 0);
  EXPECT_EQ(game->spotted[1][0][0], 0);
  EXPECT_EQ(game->hexFlags[0][0], 0);
  EXPECT_EQ(game->objectives[0][0].holder, -1);
  EXPECT_EQ(game->objectives[0][0].kind, -1);
  EXPECT_EQ(game->heldFileVersion, kCurrentBattleVersion);
  // A new object starts with posture 2, while ResetGameState leaves 0, so the two starting states
  // are not interchangeable.
  EXPECT_EQ(game->aiPosture[0], 2);
  EXPECT_EQ(game->aiPosture[kMaxNations - 1], 2);
  EXPECT_THAT(game->autoDefensiveFire, ::testing::Each(1));
  ASSERT_EQ(game->aiScripts.size(), 1u);
  EXPECT_EQ(game->aiScripts[0].name, "AI Script #1");
  EXPECT_EQ(game->aiScripts[0].weight, 100u);
}

TEST_F(ForcesTest, FreedTablesHoldNoHexUntilAllocatedAgain) {
  game->FreeHexTables();
  ExpectTablesSized(*game, 0, 0);
  // Walks the whole array, including entries past LossTableCount() that the size helper skips.
  for (const HexTable<int>& losses : game->lossTables) EXPECT_EQ(losses.Width(), 0);
  // With 0 by 0 tables even hex (0, 0) is out of range, so HasUnits has to answer false without
  // indexing the stacks.
  EXPECT_FALSE(game->HasUnits(0, 0));
  // No size is passed in, yet the tables come back as 1 by 1: freeing them does not lose the
  // dimensions.
  game->AllocateHexTables();
  ExpectTablesSized(*game, 1, 1);
  EXPECT_EQ(game->ladders[0][0], kNoSides);
}

TEST_F(ForcesTest, TheLossTablesCoverTheTitlesNationsAndAtLeastThree) {
  EXPECT_EQ(game->LossTableCount(), Nations().NationCount());
  // An emptied nation list shows the lower bound: the count stops at three instead of falling to
  // zero.
  Nations().Clear();
  EXPECT_EQ(game->LossTableCount(), 3);
}

TEST_F(ForcesTest, AResetClearsTheGameButKeepsLaddersKeptUnitsAndTheResultsSwitch) {
  // The values set here differ from those a reset should leave, so a field the reset misses shows
  // up below. For example, autoDefensiveFire gets 0, 2, 2, 0 because the reset value is 1
  // throughout.
  game->title = "Holt Fields";
  game->ruleFlags = {OptionalRule::ManualDefensiveFire};
  game->scaleSwitch = 1;
  game->turnState.turn = 5;
  game->unitStacks[0][0].Append(MapUnit());
  game->keptUnits.Append(MapUnit());
  game->ladders[0][0] = DirectionSet(HexDirection::Down.Value());
  game->breastworks[0][0] = DirectionSet(HexDirection::Up.Value());
  game->gates[0][0] = FortStructure{DirectionSet(4), DirectionSet(4), 50};
  game->supplySourceSide[0][0] = 1;
  game->objectives[0][0].holder = 3;
  game->objectives[0][0].kind = 2;
  game->objectives[0][0].value = {5, 6};
  game->lossTables[0][0][0] = 12;
  game->lossCounts.At(LossKind::Cavalry, 1) = 40;
  game->aiScripts.resize(3);
  // Index 2 is the last of three scripts. The reset cuts the list to one, so the choice must
  // return to 0 or it would point past the end.
  game->chosenAiScript = 2;
  game->autoDefensiveFire = {0, 2, 2, 0};
  game->onMapResults = true;
  game->heldFileVersion = 9;

  game->ResetGameState();

  EXPECT_EQ(game->title, "");
  EXPECT_EQ(game->ruleFlags, OptionalRules());
  EXPECT_EQ(game->scaleSwitch, 0);
  EXPECT_EQ(game->turnState.turn, 1);
  EXPECT_TRUE(game->unitStacks[0][0].IsEmpty());
  EXPECT_EQ(game->keptUnits.Count(), 1);
  // Ladders survive while the breastworks of the same hex are cleared, so a reset cannot simply
  // reallocate all the tables.
  EXPECT_EQ(game->ladders[0][0], DirectionSet(HexDirection::Down.Value()));
  EXPECT_TRUE(game->breastworks[0][0].IsEmpty());
  EXPECT_EQ(game->gates[0][0], FortStructure());
  EXPECT_EQ(game->supplySourceSide[0][0], -1);
  EXPECT_EQ(game->objectives[0][0].holder, -1);
  EXPECT_EQ(game->objectives[0][0].kind, kNoObjectiveKind);
  EXPECT_EQ(game->objectives[0][0].value[1], 0);
  EXPECT_EQ(game->lossTables[0][0][0], 0);
  EXPECT_EQ(game->lossCounts.At(LossKind::Cavalry, 1), 0);
  EXPECT_THAT(game->aiPosture, ::testing::Each(0));
  ASSERT_EQ(game->aiScripts.size(), 1u);
  EXPECT_EQ(game->chosenAiScript, 0);
  EXPECT_THAT(game->autoDefensiveFire, ::testing::Each(1));
  EXPECT_TRUE(game->onMapResults);
  EXPECT_EQ(game->heldFileVersion, kCurrentBattleVersion);
}

TEST_F(ForcesTest, AnEmptyHexHasNoUnitsWhateverStructureStandsInIt) {
  game->ladders[0][0] = DirectionSet(HexDirection::Up.Value());
  game->wallsA[0][0] = FortStructure{DirectionSet(3), DirectionSet(), 300};
  EXPECT_FALSE(game->HasUnits(0, 0));
  game->unitStacks[0][0].Append(MapUnit());
  EXPECT_TRUE(game->HasUnits(0, 0));
}

// The layers below the rule layers answer every question they cannot know neutrally.
TEST(LowerLayersTest, AnswerNeutrallyUntilTheLayersAboveAreThere) {
  TitleScope title;
  // A plain Units, not the Control of the fixture, so no derived class can override the answers.
  Units units;
  EXPECT_EQ(units.GetPdtTable(), nullptr);
  EXPECT_TRUE(units.HasLineOfSight(0, 0, 5, 5));
  EXPECT_FALSE(units.UsesAlternateRanks(MapUnit()));
  EXPECT_EQ(units.AiBaseRange(), 0);
  using Distance = int (Units::*)(int, int) const;
  // The ten queries share one signature, so a single loop can call them through member pointers.
  for (Distance distance : std::initializer_list<Distance>{&Units::EnemyCavalryDistance, &Units::EnemyFootDistance, &Units::EnemyArtilleryDistance,
        &Units::EnemyFormedDistance, &Units::EnemyMoveDistance, &Units::EnemyCavalryMoveDistance,
        &Units::EnemyFootMoveDistance, &Units::EnemyArtilleryMoveDistance, &Units::NearestEnemyMoveDistance,
        &Units::EnemyDistance}) {
    // The largest 32-bit int means no enemy at any distance, so a test for "closer than" fails by
    // itself. Adding to it would overflow.
    EXPECT_EQ((units.*distance)(0, 0), 2147483647);
  }
  EXPECT_FALSE(units.IsFullyAutomatic(0));
  EXPECT_FALSE(units.IsAutomaticWithFow(1));
  EXPECT_EQ(units.ControlMode(0), kManualControl);
  EXPECT_EQ(units.AiTargetHex(0, 0), HexCoor());
  EXPECT_EQ(units.AiDistanceLimit1(0), 0);
  EXPECT_EQ(units.AiDistanceLimit2(0), 0);
  EXPECT_EQ(units.AiDistanceLimit3(1), 0);
  EXPECT_EQ(units.AiPercentLimit1(), 100);
  EXPECT_EQ(units.AiPercentLimit2(), 100);
  EXPECT_EQ(units.NearestVisibleUnitDistance(0, 0, 1, 6), 0);
  LinkedList<HexCoor> reachable;
  units.CollectReachableHexes(0, 0, 200, reachable);
  EXPECT_TRUE(reachable.IsEmpty());
}

TEST_F(ForcesTest, TheStatusLineNamesTheTimeTheSideAndThePhase) {
  game->turnState.Set(1, 0, GameDateTime(1187, 6, 21, 7, 5));
  game->turnState.lastTurn = 12;
  game->ruleFlags = {OptionalRule::ManualDefensiveFire};
  CharString text;
  // The qualified call bypasses virtual dispatch, so the Forces text is checked even where a
  // derived class overrides it. The same text must arrive in the argument and in the return value.
  const CharString returned = game->Forces::StatusText(text);
  // Hour 7 is padded with a space and minute 5 with a zero, giving " 7:05AM".
  EXPECT_EQ(text, " 7:05AM June 21 1187, Marcher League Movement Phase, Turn 1 of 12");
  EXPECT_EQ(returned, text);
}

// Reads of the scenario's files in a game home of the test's own.
class ForcesReadTest : public ForcesTest {
protected:
  // The constructor body runs after the members are initialised, so previousHome has already saved
  // the old home when it is replaced here. The destructor body puts it back before the temporary
  // folder object is destroyed.
  ForcesReadTest() { SetGameHome(home.Path().string()); }
  ~ForcesReadTest() override { SetGameHome(previousHome); }

  void SaveMap(const std::string& name, int width, int height) {
    HexGrid map;
    map.Init(width, height);
    std::filesystem::create_directories(home / "Maps");
    std::string error;
    // A failed ASSERT leaves only this helper; the calling test carries on and then fails at its
    // own Read.
    ASSERT_TRUE(SaveMapFile(home / "Maps" / name, map, mapDecodingText, error)) << error;
  }

  bool Read() {
    // Cleared first, so a message left from an earlier failure cannot satisfy a later check.
    errorText = "";
    return game->Read(errorText);
  }

  std::string previousHome = GameHome();
  TempFolder home;
  CharString errorText;
};

TEST_F(ForcesReadTest, TheTablesFollowEveryMapLoaded) {
  SaveMap("Big.map", 30, 40);
  SaveMap("Small.map", 5, 3);
  game->mapFileName = "Big.map";
  ASSERT_TRUE(Read()) << errorText;
  ExpectTablesSized(*game, 30, 40);
  // The last hex of the 30 by 40 map, indexed column first. It lies outside the 5 by 3 map loaded
  // next, so the stacks must shrink while occupied.
  game->unitStacks[29][39].Append(MapUnit());

  game->mapFileName = "Small.map";
  ASSERT_TRUE(Read()) << errorText;
  EXPECT_EQ(game->grid.Width(), 5);
  ExpectTablesSized(*game, 5, 3);
  EXPECT_TRUE(game->unitStacks[4][2].IsEmpty());
}

TEST_F(ForcesReadTest, AFailedReadKeepsTheMapAndLeavesTablesThatMatchIt) {
  SaveMap("Small.map", 5, 3);
  game->mapFileName = "Small.map";
  ASSERT_TRUE(Read()) << errorText;

  struct Case {
    const char* name;
    const char* message;
    const char* reason;
  };
  std::ofstream(home / "Maps" / "Broken.map") << "not a map\n";
  // The first two names fail when the file is opened, while Broken.map opens and fails in parsing,
  // hence the different message. Nothing is reloaded between cases, so each starts from the state
  // the previous failure left.
  for (const Case& bad : {Case{"Missing.map", "Map open file error", "Missing.map"},
                          Case{"../Outside.map", "Map open file error", "Outside.map"},
                          Case{"Broken.map", "Map read error", "Broken.map"}}) {
    game->mapFileName = bad.name;
    EXPECT_FALSE(Read()) << bad.name;
    EXPECT_THAT(errorText.str(), HasSubstr(bad.message)) << bad.name;
    EXPECT_THAT(errorText.str(), HasSubstr(bad.reason)) << bad.name;
    EXPECT_EQ(game->grid.Width(), 5) << bad.name;
    ExpectTablesSized(*game, 5, 3);
  }
}

TEST_F(ForcesReadTest, TheParameterFileIsReadFromTheDataFolder) {
  std::filesystem::create_directories(home / "Data");
  std::ofstream(home / "Data" / "Bad.pdt") << "not a parameter file\n";
  std::filesystem::copy_file(std::filesystem::path(FWN_SOURCE_HOME) / "Data" / "FieldBattle.pdt",
                             home / "Data" / "FieldBattle.pdt");
  // Taken once and used after each Read, which relies on the table being refilled in place;
  // replacing the object would leave this reference dangling.
  PdtTable& parameters = *game->GetPdtTable();

  game->pdtFileName = "FieldBattle.pdt";
  ASSERT_TRUE(Read()) << errorText;
  EXPECT_EQ(parameters.title, "Battle on the Holt Fields");
  EXPECT_EQ(parameters.stacking.maxFortStacking, 400);
  EXPECT_EQ(parameters.nationCount, Nations().NationCount());

  // Follows a successful read on purpose: a failed parameter read drops the earlier values,
  // whereas a failed map read keeps the earlier map.
  game->pdtFileName = "Missing.pdt";
  EXPECT_FALSE(Read());
  EXPECT_THAT(errorText.str(), HasSubstr("PDT open file error"));
  EXPECT_EQ(parameters.title, "") << "the defaults are back";

  game->pdtFileName = "Bad.pdt";
  EXPECT_FALSE(Read());
  EXPECT_THAT(errorText.str(), HasSubstr("PDT read error\n"));
  EXPECT_THAT(errorText.str(), HasSubstr("Bad.pdt"));

  game->pdtFileName = "";
  EXPECT_TRUE(Read()) << errorText;
  // Compared with a newly built PdtTable instead of a number, so the test follows a change of the
  // default.
  EXPECT_EQ(parameters.stacking.maxFortStacking, PdtTable().stacking.maxFortStacking);
}

}  // namespace
