/*
 * Checks how the game keeps its order lists in step with the units and the turn. The fixture
 * places one unit of each company, then gives each company an order with a deliberately wrong
 * area, so a test can tell a recomputed area from an untouched one. The tests drive the game
 * through a phase change, the clearing of a side and the lookups from a unit to its organisation's
 * order. The last one checks marked objectives and needs no orders.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kvb/src/Ai/AI.h"
#include "kvb/src/Ai/ControlMode.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/support/GameBuilder.h"

namespace {

// An order of each company whose area is stale: it names a hex no unit of it stands in.
class OrderBookkeepingTest : public ::testing::Test {
protected:
  OrderBookkeepingTest() {
    builder.Parameters(LandCostsOne).Unit(oob::kSpearmen, {2, 2}).Unit(oob::kMilitia, {8, 5});
    game = builder.Build();
    for (const char* path : {oob::kFirstCompany, oob::kSecondCompany}) {
      AiOrder order;
      order.organization = game->orderOfBattle->FindByPath(path);
      order.area = kStale;
      game->orderLists.AddOrder(order, ItemSide(order.organization));
    }
  }

  // Reads the head of the side's list, so the side must still have an order.
  const HexArea& Area(int side) const { return game->orderLists.orders[side].Head()->value.area; }

  static constexpr HexArea kStale{0, 0, 9, 9};
  GameBuilder builder;
  std::unique_ptr<Control> game;
};

TEST_F(OrderBookkeepingTest, EnteringDefensiveFireRefreshesOnlyTheOtherSidesAreas) {
  game->ruleFlags = {OptionalRule::ManualDefensiveFire};
  game->controlMode[0] = kAutomaticControl;  // a manual side's orders go as its phase starts
  game->turnState.side = 0;
  game->turnState.phase = 1;  // the turn state moves first; the phase then starts
  CharString report;
  PhaseReportLists lists;
  game->NextPhase(report, lists);
  // The bounds run lowest and highest x, then lowest and highest y: the lone militia at (8, 5)
  // gives 8, 8, 5, 5.
  EXPECT_EQ(Area(1), (HexArea{8, 8, 5, 5}));
  EXPECT_EQ(Area(0), kStale);
  EXPECT_EQ(game->currentOrder, game->orderLists.orders[0].Head());
}

TEST_F(OrderBookkeepingTest, ClearingThePhasingSidesOrdersEndsItsScan) {
  game->turnState.side = 1;
  game->currentOrder = game->orderLists.orders[1].Head();
  game->scanHex = HexCoor(8, 5);
  // The current order belongs to side 1, so clearing side 0 must leave the scan alone.
  game->ClearSideOrders(0);
  EXPECT_NE(game->currentOrder, nullptr) << "another side's orders";
  game->ClearSideOrders(1);
  EXPECT_EQ(game->currentOrder, nullptr);
  EXPECT_EQ(game->scanHex, HexCoor());
  EXPECT_FALSE(game->orderLists.HasOrders(1));
}

TEST_F(OrderBookkeepingTest, UnitsFindTheirOrganisationsOrders) {
  game->orderLists.orders[0].Head()->value.type = kAiAttackExtreme;
  const MapUnit& spearmen = TopUnit(*game, {2, 2});
  EXPECT_TRUE(game->IsUnitOnAttackOrder(spearmen));
  EXPECT_FALSE(game->IsUnitOnDefendOrder(spearmen));
  AiOrder order;
  ASSERT_TRUE(game->OrderOfUnit(spearmen, order));
  EXPECT_EQ(order.type, kAiAttackExtreme);
  EXPECT_EQ(game->OrderTypeOf(nullptr), kAiNoOrder);
  // Works on the local copy that OrderOfUnit filled in; the spearmen at (2, 2) are the only unit
  // placed for the company.
  game->RecomputeOrderArea(order, 0);
  EXPECT_EQ(order.area, (HexArea{2, 2, 2, 2}));
}

TEST_F(OrderBookkeepingTest, AMarkedObjectiveIsOneOfFixedValueMinusOneHeldByTheSide) {
  game->objectives.Allocate(game->grid.Width(), game->grid.Height());
  Objective& objective = game->objectives[4][4];
  objective.kind = kPointObjective;
  objective.holder = oob::kMarcherLeague;
  // Both values must be -1; the pair -1 and 5 below no longer counts as marked.
  objective.value = {-1, -1};
  EXPECT_TRUE(game->HoldsMarkedObjective(4, 4, 1));
  EXPECT_FALSE(game->HoldsMarkedObjective(4, 4, 0)) << "held by the other side";
  // A column off the map must answer false.
  EXPECT_FALSE(game->HoldsMarkedObjective(-1, 4, 1));
  objective.value = {-1, 5};
  EXPECT_FALSE(game->HoldsMarkedObjective(4, 4, 1)) << "a value of its own";
  EXPECT_FALSE(game->HoldsMarkedObjective(5, 5, 1)) << "no objective";
}

}  // namespace
