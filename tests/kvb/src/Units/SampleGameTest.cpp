/*
 * Runs a Control object over the sample map, order of battle and parameter files, without a
 * scenario file. The fixture only names the three files; each test calls Read to load them and
 * then looks at the sizes, the units and the stacks. Units can be placed only after a successful
 * Read, because Place looks them up in the loaded order of battle, and another Read empties the
 * stacks again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TitleScope.h"

namespace {

using ::testing::ElementsAre;

// The game object over the sample map, order of battle and parameters of the game home.
class SampleGameTest : public ::testing::Test {
protected:
  // Members are initialised before this body runs, so previousHome already holds the old home when
  // SetGameHome replaces it.
  SampleGameTest() {
    SetGameHome(FWN_GAME_HOME);
    game = std::make_unique<Control>();
    game->mapFileName = "HarlCrossing.map";
    game->oobFileName = "TarrowFord.oob";
    game->pdtFileName = "FieldBattle.pdt";
  }
  ~SampleGameTest() override { SetGameHome(previousHome); }

  // Units are appended, so the order of the calls is the order in the stack. A failed assertion
  // ends only this helper, not the test that calls it.
  void Place(const char* path, HexCoor hex) {
    Item* item = game->orderOfBattle->FindByPath(path);
    ASSERT_NE(item, nullptr) << path;
    MapUnit unit(item);
    game->SetTrailDirection(unit, hex.x, hex.y);
    game->unitStacks[hex.x][hex.y].Append(unit);
  }

  TitleScope title;
  std::string previousHome = GameHome();
  std::unique_ptr<Control> game;
};

TEST_F(SampleGameTest, TheScenarioFilesLoadAndSizeTheGame) {
  CharString errorText;
  ASSERT_TRUE(game->Read(errorText)) << errorText;
  EXPECT_EQ(game->grid.Width(), 20);
  EXPECT_EQ(game->grid.Height(), 15);
  EXPECT_EQ(game->unitStacks.Width(), 20);
  EXPECT_EQ(game->unitStacks.Height(), 15);
  EXPECT_EQ(game->GetPdtTable()->title, "Battle on the Holt Fields");
  EXPECT_EQ(game->orderOfBattle->FindByPath("1.2")->Name(), "Tarrow Spearmen");
}

TEST_F(SampleGameTest, UnitsArePlacedQueriedAndMovedBetweenStacks) {
  CharString errorText;
  ASSERT_TRUE(game->Read(errorText)) << errorText;
  Place("1.2", {9, 8});  // Tarrow Spearmen
  Place("1.3", {9, 8});  // Vane's Household
  Place("1.1", {9, 8});  // Sir Aldric Vane
  Place("3.2", {9, 10});  // Fenwick Militia
  EXPECT_TRUE(game->HasUnits(9, 8));
  EXPECT_FALSE(game->HasUnits(9, 9));
  EXPECT_EQ(game->PlacesInHex(9, 8, false), DirectionSet(HexDirection::Up.Value() | HexDirection::Down.Value()));

  // Positions count from 1. The stack holds 1.2, 1.3, 1.1, so 3 and 1 pick 1.1 and 1.2, which
  // arrive in the order of the array. The call then overwrites the array with their places in the
  // new stack, 1 and 2.
  int positions[] = {3, 1};
  game->MoveSelection(9, 8, 9, 9, positions, 2);
  EXPECT_THAT(StackPaths(*game, {9, 9}), ElementsAre("1.1", "1.2"));
  EXPECT_THAT(positions, ElementsAre(1, 2));
  EXPECT_THAT(StackPaths(*game, {9, 8}), ElementsAre("1.3"));
  EXPECT_EQ(game->unitStacks[9][9].At(1)->value.FacingDirection(), HexDirection::Down) << "the leader faces the move";

  // A second reading of the scenario's files starts from empty stacks.
  ASSERT_TRUE(game->Read(errorText)) << errorText;
  EXPECT_FALSE(game->HasUnits(9, 9));
}

TEST_F(SampleGameTest, AFailedOrderOfBattleLeavesNoMapBehind) {
  // The map name is still a good one, so the width of 1 instead of 20 comes from the order of
  // battle failing.
  game->oobFileName = "Missing.oob";
  CharString errorText;
  EXPECT_FALSE(game->Read(errorText));
  EXPECT_THAT(errorText.str(), ::testing::HasSubstr("OOB open file error"));
  EXPECT_EQ(game->grid.Width(), 1);
  EXPECT_EQ(game->unitStacks.Width(), 1);
}

}  // namespace
