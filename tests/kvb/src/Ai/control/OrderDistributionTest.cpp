#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Ai/records/ObjectiveKinds.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/ScenarioAiFlags.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "tests/kvb/src/Ai/control/DistributionGame.h"

namespace {

// The Tarrow Division's order toward (8, 4), spread over the sub-orders of its brigades.
class DistributionTest : public ::testing::Test {
protected:
  static constexpr HexCoor kDestination{8, 4};

  DistributionTest() { ArmyGame(builder); }

  void Build() {
    game = builder.Build();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    game->SummarizeSide(0);
    ReseedRandom(7, Draw::General);
  }

  const Item* ItemAt(const char* path) const { return game->orderOfBattle->FindByPath(path); }

  // The organisation's order of the type toward the hex, for the reason given.
  AiOrder OrderFor(const char* path, int type, HexCoor hex, int reason) {
    AiOrder made = game->DefaultOrder(ItemAt(path));
    made.SetOrder(type, hex, reason, 0);
    return made;
  }

  // The default orders of the organisation's direct sub-organisations, in order of battle.
  LinkedList<AiOrder> IdleSubOrders(const char* path, int count) {
    LinkedList<AiOrder> subOrders;
    for (int child = 1; child <= count; ++child) {
      subOrders.Append(game->DefaultOrder(ItemAt((std::string(path) + "." + std::to_string(child)).c_str())));
    }
    return subOrders;
  }

  static std::vector<AiOrder> Orders(const LinkedList<AiOrder>& list) { return {list.begin(), list.end()}; }

  // The division's order of the type toward the destination, spread over the idle
  // sub-orders of all its brigades: the sub-orders to queue, in order.
  std::vector<AiOrder> Distribute(int type, int reason) {
    order = OrderFor(army::kTarrowDivision, type, kDestination, reason);
    LinkedList<AiOrder> subOrders = IdleSubOrders(army::kTarrowDivision, army::kDivisionBrigadeCount);
    game->DistributeOrder(order, subOrders, false);
    return Orders(subOrders);
  }

  GameBuilder builder;
  std::unique_ptr<Control> game;
  AiOrder order;
};

// Three brigades with men under the division's attack (the other three have none and are
// left out): the nearest takes the destination itself, both flanks lying there while
// nothing is held yet; then the archers, nearer the left flank seven hexes west of the
// destination, and the levy, nearer the right one three east and four north. The second
// left flank is measured from the westernmost hex held, (1, 4), and clamped to the map.
TEST_F(DistributionTest, AnAttackIsSpreadOverTheCentreAndBothFlanks) {
  builder.Unit("1.2.1.1", {8, 8}).Unit("1.2.2.1", {4, 9}).Unit("1.2.3.1", {12, 9});
  Build();
  const std::vector<AiOrder> placed = Distribute(kAiAttack, kAiReasonAttack);
  ASSERT_EQ(placed.size(), 3U);
  struct Expected {
    const char* brigade;
    HexCoor destination;
    int reason;
    HexCoor left;
    HexCoor right;
  };
  const Expected expected[] = {
      {army::kFirstBrigade, kDestination, kAiReasonAttackCentre, kDestination, kDestination},
      {army::kSecondBrigade, {1, 4}, kAiReasonAttackLeft, {1, 4}, {11, 0}},
      {army::kThirdBrigade, {11, 0}, kAiReasonAttackRight, {0, 4}, {11, 0}},
  };
  for (std::size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(expected[i].brigade);
    EXPECT_EQ(placed[i].organization, ItemAt(expected[i].brigade));
    EXPECT_EQ(placed[i].type, kAiAttack);
    EXPECT_EQ(placed[i].destination, expected[i].destination);
    EXPECT_EQ(placed[i].reason, expected[i].reason);
    EXPECT_EQ(placed[i].planHex1, expected[i].left);
    EXPECT_EQ(placed[i].planHex2, expected[i].right);
    EXPECT_EQ(placed[i].flags, 0U);
  }
  EXPECT_EQ(order.planHex1, HexCoor(0, 4));
  EXPECT_EQ(order.planHex2, HexCoor(11, 0));
}

// Without a siege the fourth placement, and every one after it while the held hexes stay
// three, goes to the destination for the division's own reason.
TEST_F(DistributionTest, AfterThreeFlankPlacementsTheRestGoToTheDestination) {
  builder.Unit("1.2.1.1", {8, 8})
      .Unit("1.2.2.1", {4, 9})
      .Unit("1.2.3.1", {12, 9})
      .Unit("1.2.4.1", {2, 11})
      .Unit("1.2.5.1", {14, 11});
  Build();
  const std::vector<AiOrder> placed = Distribute(kAiAttack, kAiReasonAttack);
  ASSERT_EQ(placed.size(), 5U);
  const std::pair<HexCoor, int> expected[] = {
      {kDestination, kAiReasonAttackCentre}, {{1, 4}, kAiReasonAttackLeft}, {{0, 4}, kAiReasonAttackLeft},
      {kDestination, kAiReasonAttack},       {kDestination, kAiReasonAttack},
  };
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i].destination, expected[i].first) << i;
    EXPECT_EQ(placed[i].reason, expected[i].second) << i;
  }
  EXPECT_EQ(placed.back().planHex1, HexCoor(0, 4)) << "the flanks stay those of three held hexes";
  EXPECT_EQ(placed.back().planHex2, HexCoor(11, 0));
}

// The guns stand nearest, but a brigade of guns under a division that is not all guns
// takes no flank: it goes to the destination for the division's reason, the destination
// is not counted as held, and the spearmen after it take the centre.
TEST_F(DistributionTest, AllGunsUnderAMixedParentGoToTheParentsDestination) {
  builder.Unit("1.2.6.1", {8, 6}).Unit("1.2.1.1", {8, 9});
  Build();
  const std::vector<AiOrder> placed = Distribute(kAiAttack, kAiReasonAttack);
  ASSERT_EQ(placed.size(), 2U);
  EXPECT_EQ(placed[0].organization, ItemAt(army::kGunBrigade));
  EXPECT_EQ(placed[0].destination, kDestination);
  EXPECT_EQ(placed[0].reason, kAiReasonAttack);
  EXPECT_EQ(placed[1].organization, ItemAt(army::kFirstBrigade));
  EXPECT_EQ(placed[1].reason, kAiReasonAttackCentre);
}

// In a siege every placed sub-order of a Defend order becomes Defend (Extreme), also when
// no siege post was found and a flank chooser chose. A division faces its rear on the
// first placement.
TEST_F(DistributionTest, SiegeDefencesBecomeExtreme) {
  builder.Unit("1.2.1.1", {8, 8}).Unit("1.2.2.1", {4, 9}).Unit("1.2.3.1", {12, 9}).Parameters([](PdtTable& table) {
    table.siege.active = 1;
  });
  Build();
  const std::vector<AiOrder> placed = Distribute(kAiDefend, kAiReasonDefend);
  ASSERT_EQ(placed.size(), 3U);
  EXPECT_EQ(placed[0].reason, kAiReasonRearCentre);
  for (const AiOrder& subOrder : placed) EXPECT_EQ(subOrder.type, kAiDefendExtreme);
}

// In a siege (switch 2) an attacker with the means goes for the enemy objective the
// planner's siege choice finds, when it lies within twice the proximity range (2 here);
// one farther away takes a flank. Attacks stay attacks.
TEST_F(DistributionTest, SiegeAttackersInRangeGoForTheSiegeTarget) {
  const HexCoor target{8, 6};
  builder.Unit("1.2.1.1", {8, 8}).Unit("1.2.2.1", {2, 2}).Parameters([](PdtTable& table) {
    table.siege.active = 2;
  });
  Build();
  game->parameters.Set(kAiProximityRange, 1);
  AiObjectiveTarget objective;
  objective.objective.kind = kPointObjective;
  objective.objective.holder = oob::kMarcherLeague;
  objective.objective.value = {10, 10};
  objective.hex = target;
  objective.contested = true;
  game->objectiveTargets.Append(objective);
  const std::vector<AiOrder> placed = Distribute(kAiAttack, kAiReasonAttack);
  ASSERT_EQ(placed.size(), 2U);
  EXPECT_EQ(placed[0].organization, ItemAt(army::kFirstBrigade));
  EXPECT_EQ(placed[0].destination, target);
  EXPECT_EQ(placed[0].reason, kAiReasonAttack);
  EXPECT_EQ(placed[1].organization, ItemAt(army::kSecondBrigade));
  EXPECT_NE(placed[1].reason, kAiReasonAttack);
  for (const AiOrder& subOrder : placed) EXPECT_EQ(subOrder.type, kAiAttack);
}

// A No Order order clears the sub-orders only when it changed.
TEST_F(DistributionTest, NoOrderResetsTheSubOrdersOnlyWhenChanged) {
  builder.Unit("1.2.1.1", {8, 8});
  Build();
  order = OrderFor(army::kTarrowDivision, kAiNoOrder, kNoHex, kAiReasonNone);
  LinkedList<AiOrder> subOrders;
  AiOrder held = OrderFor(army::kFirstBrigade, kAiAttack, kDestination, kAiReasonAttackLeft);
  held.planHex1 = HexCoor(1, 4);
  subOrders.Append(held);
  game->DistributeOrder(order, subOrders, false);
  EXPECT_EQ(subOrders.Head()->value.type, kAiAttack);
  game->DistributeOrder(order, subOrders, true);
  const AiOrder& cleared = subOrders.Head()->value;
  EXPECT_EQ(cleared.type, kAiNoOrder);
  EXPECT_EQ(cleared.destination, kNoHex);
  EXPECT_EQ(cleared.reason, kAiReasonNone);
  EXPECT_EQ(cleared.planHex1, kNoHex);
}

// Counts the path queries asked from a hex off the map.
class OriginCheckingGame : public Control {
public:
  int FindPath(int fromX, int fromY, int toX, int toY, LinkedList<HexCoor>& path, int& cost, int method,
               int moverClass, int queryMode, int openGateLevel, int timeLimitMs) override {
    if (!grid.IsOnMap(fromX, fromY)) ++offMapQueries;
    return Control::FindPath(fromX, fromY, toX, toY, path, cost, method, moverClass, queryMode, openGateLevel,
                             timeLimitMs);
  }
  int offMapQueries = 0;
};

// A division with no unit on the map has no centre, (-1, -1). Its flank hexes are not
// tested for paths from there: they become the destination. (Without units it counts
// as all ships, so the left flank, (9, 2), is made water to come as far as the path
// test.) Its sub-organisations without men are not placed; the one holding an order
// keeps it.
TEST_F(DistributionTest, AnOrganisationWithoutUnitsHasNoCentreToMeasureFrom) {
  builder.Terrain({9, 2}, TerrainType::Water);
  std::unique_ptr<OriginCheckingGame> checking = builder.Build<OriginCheckingGame>();
  checking->turnState.side = 0;
  checking->turnState.phase = kDefensiveFirePhase;
  checking->ruleFlags.Set(OptionalRule::AutoDefensiveFire);
  checking->SummarizeSide(0);
  const Item* division = checking->orderOfBattle->FindByPath(army::kTarrowDivision);
  order = checking->DefaultOrder(division);
  order.SetOrder(kAiAttack, kDestination, kAiReasonAttack, 0);
  LinkedList<AiOrder> subOrders;
  for (int child = 1; child <= army::kDivisionBrigadeCount; ++child) {
    const std::string path = std::string(army::kTarrowDivision) + "." + std::to_string(child);
    subOrders.Append(checking->DefaultOrder(checking->orderOfBattle->FindByPath(path)));
  }
  subOrders.Head()->value.SetOrder(kAiAttack, {5, 5}, kAiReasonAttack, 0);
  checking->DistributeOrder(order, subOrders, false);

  EXPECT_EQ(checking->offMapQueries, 0);
  ASSERT_EQ(subOrders.Count(), 1);
  EXPECT_EQ(subOrders.Head()->value.destination, HexCoor(5, 5));
  EXPECT_EQ(order.planHex1, kDestination);
  EXPECT_EQ(order.planHex2, kDestination);
}

// An order that names no organisation (the fixture's blank one) has nobody to spread
// over: its sub-orders stay as they are.
TEST_F(DistributionTest, AnOrderWithoutOrganisationLeavesTheSubOrders) {
  builder.Unit("1.2.1.1", {8, 8});
  Build();
  order.SetOrder(kAiAttack, kDestination, kAiReasonAttack, 0);
  LinkedList<AiOrder> subOrders = IdleSubOrders(army::kTarrowDivision, 1);
  game->DistributeOrder(order, subOrders, true);
  ASSERT_EQ(subOrders.Count(), 1);
  EXPECT_EQ(subOrders.Head()->value.type, kAiNoOrder);
  EXPECT_EQ(subOrders.Head()->value.reason, kAiReasonDefaultOrder);
}

}  // namespace
