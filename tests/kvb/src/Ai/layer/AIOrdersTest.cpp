/*
 * Checks how the game keeps the order lists in step with the units on the map: when order areas
 * are refreshed, how arrivals extend them, and how orders are cleared and looked up. The fixture
 * gives each side one unit and one company order with a deliberately wrong area. A test then runs
 * one operation, and an area that still equals the wrong one shows that the operation left that
 * side alone. Phase entry also sets the current order to the head of the phasing side's list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kvb/src/Ai/layer/AI.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/support/GameBuilder.h"

namespace {

// An order of each company whose area is stale: it names a hex no unit of it stands in.
// Both sides are the computer's, since a manual side's orders go as its phase starts.
class OrderBookkeepingTest : public ::testing::Test {
protected:
  // The units are placed before the game is built, and the orders are added afterwards because
  // they point to organisations of the built game.
  OrderBookkeepingTest() {
    builder.Parameters(LandCostsOne).Unit(oob::kSpearmen, {2, 2}).Unit(oob::kMilitia, {8, 5});
    game = builder.Build();
    game->controlMode = {kAutomaticControl, kAutomaticControl};
    for (const char* path : {oob::kFirstCompany, oob::kSecondCompany}) {
      AiOrder order;
      order.organization = game->orderOfBattle->FindByPath(path);
      order.area = kStale;
      game->orderLists.AddOrder(order, ItemSide(order.organization));
    }
  }

  // Reads the first order of the side, so the list must not be empty.
  const HexArea& Area(int side) const { return game->orderLists.orders[side].Head()->value.area; }

  // The four numbers are lowest x, highest x, lowest y and highest y. This area is therefore the
  // single hex 0,9, where neither unit stands.
  static constexpr HexArea kStale{0, 0, 9, 9};
  GameBuilder builder;
  std::unique_ptr<Control> game;
};

// Side 0 is phasing, but only side 1's area is taken anew: its militia at 8,5 gives 8 to 8 and 5
// to 5. The current order still comes from side 0's list.
TEST_F(OrderBookkeepingTest, EnteringDefensiveFireRefreshesOnlyTheOtherSidesAreas) {
  game->ruleFlags = {OptionalRule::ManualDefensiveFire};
  game->turnState.side = 0;
  game->turnState.phase = 1;  // the turn state moves first; the phase then starts
  CharString report;
  PhaseReportLists lists;
  game->NextPhase(report, lists);
  EXPECT_EQ(Area(1), (HexArea{8, 8, 5, 5}));
  EXPECT_EQ(Area(0), kStale);
  EXPECT_EQ(game->currentOrder, game->orderLists.orders[0].Head());
}

// The phase entered by side 0, whether the order areas refresh in every phase, and which
// sides' areas the phase refreshes.
struct PhaseAreas {
  const char* name;
  int phase;
  bool everyPhase;
  bool ownRefreshed;
  bool otherRefreshed;
};

// The base fixture is already a Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PhaseAreasTest : public OrderBookkeepingTest, public ::testing::WithParamInterface<PhaseAreas> {};

TEST_P(PhaseAreasTest, EnteringAPhaseRefreshesTheAreasItNeeds) {
  const PhaseAreas& c = GetParam();
  // Without the manual defensive fire rule the areas are refreshed in more phases: offensive fire
  // then refreshes side 0's area, which it leaves stale under the rule.
  game->ruleFlags = c.everyPhase ? OptionalRules() : OptionalRules{OptionalRule::ManualDefensiveFire};
  game->turnState.side = 0;
  game->turnState.phase = c.phase;
  game->targetHexGrid.Allocate(game->grid.Width(), game->grid.Height());
  // A target hex is set beforehand so that the movement phase has something to forget and the
  // other phases something to keep.
  game->targetHexGrid[3][3] = HexCoor(4, 4);
  CharString report;
  PhaseReportLists lists;
  game->NextPhase(report, lists);
  EXPECT_EQ(Area(0), c.ownRefreshed ? (HexArea{2, 2, 2, 2}) : kStale);
  EXPECT_EQ(Area(1), c.otherRefreshed ? (HexArea{8, 8, 5, 5}) : kStale);
  EXPECT_EQ(game->AiTargetHex(3, 3), c.phase == kMovementPhase ? HexCoor() : HexCoor(4, 4))
      << "the movement phase forgets the target hexes";
  EXPECT_EQ(game->currentOrder, game->orderLists.orders[0].Head());
}

// The last argument turns each row's name into part of the test name, so the names must be unique
// and made only of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Phases, PhaseAreasTest,
    // In the Movement phase the computer's new plan reaches the order list, with the area
    // of the company's units.
    ::testing::Values(PhaseAreas{"Movement", kMovementPhase, false, true, false},
                      PhaseAreas{"DefensiveFire", kDefensiveFirePhase, false, false, true},
                      PhaseAreas{"OffensiveFire", kOffensiveFirePhase, false, false, false},
                      PhaseAreas{"Melee", kMeleePhase, false, true, true},
                      PhaseAreas{"OffensiveFireEveryPhase", kOffensiveFirePhase, true, true, false},
                      PhaseAreas{"MovementEveryPhase", kMovementPhase, true, true, false}),
    [](const ::testing::TestParamInfo<PhaseAreas>& info) { return std::string(info.param.name); });

TEST_F(OrderBookkeepingTest, APhaseOfAComputerSideUnderFogOfWarShowsNoText) {
  game->ruleFlags = {OptionalRule::ManualDefensiveFire};
  game->turnState.side = 0;
  // Sets the phase again on each call, so that the three answers differ only by the fog flags. The
  // report starts as "seen", which shows whether text handed in survives.
  const auto phaseText = [this] {
    game->turnState.phase = kOffensiveFirePhase;
    CharString report("seen");
    PhaseReportLists lists;
    return game->NextPhase(report, lists).str();
  };
  EXPECT_EQ(phaseText().substr(0, 4), "seen");
  game->SetAutomaticWithFow(0, true);
  EXPECT_EQ(phaseText(), "");
  game->SetAutomaticWithFow(0, false);
  game->SetAutomaticWithFow(1, true);
  EXPECT_EQ(phaseText().substr(0, 4), "seen") << "the other side's fog";
}

// The first pass joins hex 5,7 to the stale hex 0,9, giving x 0 to 5 and y 7 to 9. Side 1 has an
// arrival too, which must not touch its order while side 0 is phasing.
TEST_F(OrderBookkeepingTest, ArrivedUnitsJoinTheirOrdersAreas) {
  game->turnState.side = 0;
  UnitGroup group;
  group.hex = HexCoor(5, 7);
  group.units.Append(MapUnit(game->orderOfBattle->FindByPath(oob::kArchers)));
  group.units.Append(MapUnit(game->orderOfBattle->FindByPath(oob::kVane)));
  game->ArrivedList(0).Append(group);
  UnitGroup otherSide;
  otherSide.hex = HexCoor(1, 1);
  otherSide.units.Append(MapUnit(game->orderOfBattle->FindByPath(oob::kCrossbows)));
  game->ArrivedList(1).Append(otherSide);
  game->AddArrivedUnitsToOrders();
  EXPECT_EQ(Area(0), (HexArea{0, 5, 7, 9})) << "the stale area grows to take the hex in";
  // After the reset nothing of the old area is left, so the same arrivals now give just their own
  // hex.
  game->orderLists.ResetAreas(0);
  game->AddArrivedUnitsToOrders();
  EXPECT_EQ(Area(0), (HexArea{5, 5, 7, 7}));
  // Vane came with the group, and the order takes him as its leader together with the hex he
  // arrived in.
  EXPECT_EQ(game->orderLists.orders[0].Head()->value.leader.item, game->orderOfBattle->FindByPath(oob::kVane));
  EXPECT_EQ(game->orderLists.orders[0].Head()->value.leaderHex, HexCoor(5, 7));
  EXPECT_EQ(Area(1), kStale) << "only the phasing side's arrivals";
}

// A refresh replaces the area and does not extend it: joining 8,5 to the stale hex would give x 0
// to 8 and y 5 to 9 instead of the one hex expected.
TEST_F(OrderBookkeepingTest, RefreshingASideTakesItsAreasAfreshFromTheMap) {
  game->RefreshSideOrders(1);
  EXPECT_EQ(Area(1), (HexArea{8, 8, 5, 5}));
  EXPECT_EQ(Area(0), kStale);
  game->RefreshSideOrders(0);
  EXPECT_EQ(Area(0), (HexArea{2, 2, 2, 2}));
}

// Side 0's list then holds the company's order and the archers' order, and only the archers' gets
// a summary. Calling again must not add a second one.
TEST_F(OrderBookkeepingTest, OrdersOfUnitsGetSummariesButOrganisationsDoNot) {
  AiOrder unitOrder;
  unitOrder.organization = game->orderOfBattle->FindByPath(oob::kArchers);
  ASSERT_NE(game->orderLists.AddOrder(unitOrder, 0), nullptr);
  game->orderLists.EnsureSummariesForUnits(0);
  const auto& summaries = game->orderLists.summaries.Summaries();
  ASSERT_EQ(summaries.Count(), 1);
  EXPECT_EQ(summaries.Head()->value.organization, unitOrder.organization);
  game->orderLists.EnsureSummariesForUnits(0);
  EXPECT_EQ(summaries.Count(), 1) << "made once";
}

// The current order points into the phasing side's list, so it would dangle if it outlived the
// clearing. Clearing the other side's list must leave the scan where it is.
TEST_F(OrderBookkeepingTest, ClearingThePhasingSidesOrdersEndsItsScan) {
  game->turnState.side = 1;
  game->currentOrder = game->orderLists.orders[1].Head();
  game->scanHex = HexCoor(8, 5);
  game->ClearSideOrders(0);
  EXPECT_NE(game->currentOrder, nullptr) << "another side's orders";
  game->ClearSideOrders(1);
  EXPECT_EQ(game->currentOrder, nullptr);
  EXPECT_EQ(game->scanHex, HexCoor());
  EXPECT_FALSE(game->orderLists.HasOrders(1));
}

// The spearmen have no order themselves; the answers come from their company's order. An extreme
// attack counts as an attack, and a null item gives no order.
TEST_F(OrderBookkeepingTest, UnitsFindTheirOrganisationsOrders) {
  game->orderLists.orders[0].Head()->value.type = kAiAttackExtreme;
  const MapUnit& spearmen = TopUnit(*game, {2, 2});
  EXPECT_TRUE(game->IsUnitOnAttackOrder(spearmen));
  EXPECT_FALSE(game->IsUnitOnDefendOrder(spearmen));
  AiOrder order;
  ASSERT_TRUE(game->OrderOfUnit(spearmen, order));
  EXPECT_EQ(order.type, kAiAttackExtreme);
  EXPECT_EQ(game->OrderTypeOf(nullptr), kAiNoOrder);
  // Works on the copy that OrderOfUnit filled in, replacing its stale area with the spearmen's
  // hex.
  game->RecomputeOrderArea(order, 0);
  EXPECT_EQ(order.area, (HexArea{2, 2, 2, 2}));
}

// The hex counts only if the asked side holds it and both values are -1; changing one of them to 5
// is enough to rule it out. A hex off the map or without an objective answers false.
TEST_F(OrderBookkeepingTest, AMarkedObjectiveIsOneOfFixedValueMinusOneHeldByTheSide) {
  game->objectives.Allocate(game->grid.Width(), game->grid.Height());
  Objective& objective = game->objectives[4][4];
  objective.kind = kPointObjective;
  objective.holder = oob::kMarcherLeague;
  objective.value = {-1, -1};
  EXPECT_TRUE(game->HoldsMarkedObjective(4, 4, 1));
  EXPECT_FALSE(game->HoldsMarkedObjective(4, 4, 0)) << "held by the other side";
  EXPECT_FALSE(game->HoldsMarkedObjective(-1, 4, 1));
  objective.value = {-1, 5};
  EXPECT_FALSE(game->HoldsMarkedObjective(4, 4, 1)) << "a value of its own";
  EXPECT_FALSE(game->HoldsMarkedObjective(5, 5, 1)) << "no objective";
}

}  // namespace
