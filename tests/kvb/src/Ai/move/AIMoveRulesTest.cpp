/*
 * Checks the separate rules that the computer's moves consult, each on a small game of its own and
 * without walking a path. They cover how distances scale, which titles use fire and move, who may
 * move at night, how a step is worded and logged, and when a unit stays where it is. The tests on
 * holding a position share a fixture that places one unit and one enemy, prepares the computer's
 * turn and then changes a single order in place between questions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Ai/move/StepLogText.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TitleScope.h"

namespace {

// Two games get the same switch and the same four parameters and differ only in the siege setting,
// so a charge range of 4 becomes 8 in one and stays 4 in the other. The parameters differ from one
// another so that a range read from the wrong one is likely to show.
TEST(AIMoveScaleTest, TheMovesDistancesDoubleOnLargeScaleMapsOutsideSieges) {
  GameBuilder plain;
  std::unique_ptr<Control> game = plain.Build();
  GameBuilder siege;
  siege.Parameters([](PdtTable& table) { table.siege.active = 1; });
  std::unique_ptr<Control> siegeGame = siege.Build();
  for (Control* each : {game.get(), siegeGame.get()}) {
    each->scaleSwitch = 1;
    each->parameters.Set(kAiAreaDistanceCap, 10);
    each->parameters.Set(kAiFormationRange, 6);
    each->parameters.Set(kAiChargeRange, 4);
    each->parameters.Set(kAiCloseFormationRange, 3);
  }
  EXPECT_EQ(game->ChargeRange(), 8);
  EXPECT_EQ(game->AreaDistanceCap(), 20);
  EXPECT_EQ(game->FormationRange(), 12);
  EXPECT_EQ(game->CloseFormationRange(), 6);
  EXPECT_EQ(siegeGame->ChargeRange(), 4);
  EXPECT_EQ(siegeGame->AreaDistanceCap(), 10);
  EXPECT_EQ(siegeGame->FormationRange(), 6);
  EXPECT_EQ(siegeGame->CloseFormationRange(), 3);
  // The same game answers 4 again at once, so the range is worked out on each call and not kept.
  game->scaleSwitch = 0;
  EXPECT_EQ(game->ChargeRange(), 4);
}

// The answer depends on two globals. With game id 0 it is yes for every variant; with another
// title's id it is yes for the siege variant alone.
TEST(AIMoveTitleTest, FireAndMoveBelongsToTheSiegeVariantAndToGameIdZero) {
  const TitleScope title;  // puts the running title's id and variant back
  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Build();
  for (int variant = 0; variant < kEngineVariantCount; ++variant) {
    engineVariant = variant;
    gameId = 0;
    EXPECT_TRUE(game->UsesFireAndMove()) << "game id 0, variant " << variant;
    gameId = kFerrowenGameId;
    EXPECT_EQ(game->UsesFireAndMove(), variant == kSiegeEngineVariant) << "variant " << variant;
  }
}

// A script value other than the default marks an order as scripted. By day both orders may move,
// which shows that the hour is what stops the planned one.
TEST(AIMoveNightTest, AtNightOnlyScriptedOrdersMayMove) {
  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Build();
  AiOrder planned;
  AiOrder scripted;
  scripted.scriptValue = 3;
  AtHour(*game, 12);
  EXPECT_TRUE(game->OrderMayMove(planned));
  EXPECT_TRUE(game->OrderMayMove(scripted));
  AtHour(*game, 23);
  // Stops the test if hour 23 is not night in this game, since the two answers below would then
  // prove nothing.
  ASSERT_TRUE(game->IsNight());
  EXPECT_FALSE(game->OrderMayMove(planned));
  EXPECT_TRUE(game->OrderMayMove(scripted));
}

// No units and an empty name are passed, so just the heading is left, with its line break and
// blank. The flag chooses between entering and leaving, or deploying and removing.
TEST(AIMoveStepTextTest, EachModeChangeNamesItsVerbAndHex) {
  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Build();
  const CharString none;
  const struct {
    std::function<void(Control&)> describe;
    const char* text;
  } cases[] = {
      {[&none](Control& g) { g.DescribeBlockChange(2, 3, {}, none, true); }, "Changing into block at (2, 3)\n "},
      {[&none](Control& g) { g.DescribeBlockChange(2, 3, {}, none, false); }, "Changing out of block at (2, 3)\n "},
      {[&none](Control& g) { g.DescribeColumnOfMarchChange(4, 1, {}, none); }, "Changing column of march at (4, 1)\n "},
      {[&none](Control& g) { g.DescribeFormationChange(0, 0, {}, none); }, "Changing formation of units at (0, 0)\n "},
      {[&none](Control& g) { g.DescribeLadders(5, 6, {}, none, true); }, "Deploy ladders at (5, 6)\n "},
      {[&none](Control& g) { g.DescribeLadders(5, 6, {}, none, false); }, "Remove ladders at (5, 6)\n "},
  };
  // One game serves all the cases without its text being cleared, so each call must start the step
  // text anew.
  for (const auto& c : cases) {
    c.describe(*game);
    EXPECT_EQ(game->moveState.stepText.str(), c.text);
  }
}

// Line breaks are dropped, not turned into blanks, so "a\r\nb" becomes "ab". Runs of blanks shrink
// to one after that: "a \n b" first leaves two blanks side by side, then one. Blanks at either end
// are shortened but not trimmed, and tabs are kept.
TEST(StepLogTextTest, TheLogLineHasNoLineBreaksNorTwoBlanksInARow) {
  const struct {
    const char* step;
    const char* line;
  } cases[] = {
      {"", ""},
      {"Placing reinforcements at (3, 4)\n    Tarrow Spearmen, ...",
       "Placing reinforcements at (3, 4) Tarrow Spearmen, ..."},
      {"a\r\nb", "ab"},
      {"a \n b", "a b"},
      {"  lead and trail  ", " lead and trail "},
      {"\n\n\r", ""},
      {"tab\tstays", "tab\tstays"},
  };
  for (const auto& c : cases) EXPECT_EQ(StepLogText(CharString(c.step)), c.line) << c.step;
}

// The spearmen and the mangonel of the first company, the second company's militia further
// up the map. The first side is moving, so that the enemy distances are the militia's.
class HoldPositionTest : public ::testing::Test {
protected:
  // Both hexes lie in column 4, four hexes apart, so distances to the enemy can be read from the
  // rows.
  static constexpr HexCoor kPost{4, 6};
  static constexpr HexCoor kMilitia{4, 2};

  // Anything else the builder should hold, such as terrain, has to be added before this call. The
  // side is set before the turn is prepared.
  std::unique_ptr<Control> Build(const char* path, UnitSetup setup = {}) {
    builder.Unit(path, kPost, setup).Unit(oob::kMilitia, kMilitia);
    std::unique_ptr<Control> game = builder.Build();
    game->turnState.side = 0;
    game->PrepareComputerTurn();
    return game;
  }

  // The order goes to the first company in list 0, where the tests find it again as the head and
  // edit it between questions.
  static void GiveOrder(Control& game, int type, HexCoor destination) {
    AiOrder order;
    order.organization = game.orderOfBattle->FindByPath(oob::kFirstCompany);
    order.type = type;
    order.destination = destination;
    game.orderLists.AddOrder(order, 0);
  }

  static bool Holds(Control& game) { return game.ShouldHoldPosition(TopUnit(game, kPost), kPost.x, kPost.y); }

  GameBuilder builder;
};

// The loop ends with a defend order, and the post has no objective to defend. Clearing the flag is
// therefore enough to release the unit.
TEST_F(HoldPositionTest, AFixedUnitHoldsWhateverItsOrder) {
  std::unique_ptr<Control> game = Build(oob::kSpearmen, {.state = kFixed});
  GiveOrder(*game, kAiAttack, HexCoor(9, 9));
  for (const int type : {kAiAttackExtreme, kAiAttack, kAiNoOrder, kAiDefend}) {
    game->orderLists.orders[0].Head()->value.type = type;
    EXPECT_TRUE(Holds(*game)) << "order type " << type;
  }
  game->unitStacks[kPost.x][kPost.y].Head()->value.Clear(kFixed);
  EXPECT_FALSE(Holds(*game)) << "released, it moves";
}

// The militia is four hexes from the post. A goal at (4, 8) is six from it, so the gun goes; one
// at (4, 4) is two from it, so the gun stays.
TEST_F(HoldPositionTest, AGunOnItsOrdersDestinationHoldsIt) {
  std::unique_ptr<Control> game = Build(oob::kMangonel);
  GiveOrder(*game, kAiAttack, kPost);
  EXPECT_TRUE(Holds(*game));
  game->orderLists.orders[0].Head()->value.destination = HexCoor(4, 8);
  EXPECT_FALSE(Holds(*game)) << "a goal farther from the enemy than its post";
  game->orderLists.orders[0].Head()->value.destination = HexCoor(4, 4);
  EXPECT_TRUE(Holds(*game)) << "a goal nearer the enemy than its post: it waits for the enemy to come";
}

// The order's destination is far from the post, so the objective in the unit's own hex and the
// order's type decide the answer.
TEST_F(HoldPositionTest, ADefenderHoldsAnObjectiveWithTheEnemyNear) {
  std::unique_ptr<Control> game = Build(oob::kSpearmen);
  GiveOrder(*game, kAiDefend, HexCoor(9, 9));
  EXPECT_FALSE(Holds(*game)) << "no objective in its hex";
  game->objectives[kPost.x][kPost.y].kind = kPointObjective;
  EXPECT_TRUE(Holds(*game));
  game->orderLists.orders[0].Head()->value.type = kAiAttack;
  EXPECT_FALSE(Holds(*game)) << "an attacker moves on";
}

// The order and the objective are those that make a defender hold on dry land, so the shallow
// water alone changes the answer.
TEST_F(HoldPositionTest, NothingHoldsInWaterNorOffTheMap) {
  builder.Terrain(kPost, TerrainType::Shallow);
  std::unique_ptr<Control> game = Build(oob::kSpearmen);
  GiveOrder(*game, kAiDefend, HexCoor(9, 9));
  game->objectives[kPost.x][kPost.y].kind = kPointObjective;
  EXPECT_FALSE(Holds(*game));
  EXPECT_FALSE(game->ShouldHoldPosition(TopUnit(*game, kPost), -1, -1));
  // Columns count from 0, so the width is the first column past the edge.
  EXPECT_FALSE(game->ShouldHoldPosition(TopUnit(*game, kPost), game->grid.Width(), 0));
}

}  // namespace
