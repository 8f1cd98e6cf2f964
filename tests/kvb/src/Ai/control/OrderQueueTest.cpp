#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/turn/ComputerMovePhase.h"
#include "kvb/src/Ai/layer/OrderLogNames.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/AiScript.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/control/OrderQueueFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using namespace queue_oob;

// The brigades stand west of the Fenwick Company, each under its leader; the first
// division's commander stands with the centre brigade, the second's with the reserve.
class OrderQueueTest : public ::testing::Test, public OrderQueueFixture {
protected:
  OrderQueueTest() {
    builder.Unit(kTarrow, {3, 4})
        .Unit(kNorthLeader, {3, 2})
        .Unit(kNorthSpearmen, {3, 2})
        .Unit(kCentreLeader, {3, 4})
        .Unit(kCentreSpearmen, {3, 4})
        .Unit(kSouthLeader, {3, 6})
        .Unit(kSouthSpearmen, {3, 6})
        .Unit(kMorrow, {10, 4})
        .Unit(kMilitia, {10, 4});
  }

  // The reserve brigade (with the second division's commander) stands on the map.
  void PlaceReserve() { builder.Unit(kGale, {1, 4}).Unit(kReserveLeader, {1, 4}).Unit(kReserveSpearmen, {1, 4}); }

  // The first division's order, led by its commander.
  AiOrder FirstDivisionOrder(int type, HexCoor destination) const {
    AiOrder order = OrderFor(kFirstDivision, type, destination);
    order.SetLeader(MapUnit(game->orderOfBattle->FindByPath(kTarrow)), {3, 4});
    return order;
  }

  std::vector<std::string> LogLines() const {
    std::ifstream in(LogFilePath(LogDestination::AiLog));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

std::vector<std::string> Names(const LinkedList<AiOrder>& orders) {
  std::vector<std::string> names;
  for (const AiOrder& order : orders) names.push_back(order.organization->Name().str());
  return names;
}

// Every organisation keeps the order it has, so the passing down changes no sub-order and
// the walk shows in the side's list: each order passed down goes to its head.
TEST_F(OrderQueueTest, TheLastPrimeOrderGoesFirstAndItsSubOrdersLastFirstBeforeTheOther) {
  PlaceReserve();
  Build();
  const std::vector<std::pair<const char*, HexCoor>> held = {
      {kNorthBrigade, {5, 2}}, {kCentreBrigade, {5, 4}},  {kSouthBrigade, {5, 6}},
      {kReserveBrigade, {5, 8}}, {kFirstDivision, {5, 4}}, {kSecondDivision, {5, 8}}};
  for (const auto& [path, hex] : held) game->orderLists.AddOrder(OrderFor(path, kAiDefend, hex), 0);
  game->orderQueue.Append(OrderFor(kFirstDivision, kAiDefend, {5, 4}));
  game->orderQueue.Append(OrderFor(kSecondDivision, kAiDefend, {5, 8}));
  EXPECT_FALSE(Process());
  EXPECT_TRUE(game->orderQueue.IsEmpty());
  // Worked: Second Division, Reserve, First Division, South, Centre, North.
  EXPECT_THAT(OrderNames(0), ElementsAre("North Brigade", "Centre Brigade", "South Brigade", "First Division",
                                         "Reserve Brigade", "Second Division"));
  ASSERT_NE(game->currentOrder, nullptr);
  EXPECT_EQ(game->currentOrder->value.organization, At(kNorthBrigade)) << "the movement starts at the list's head";
}

TEST_F(OrderQueueTest, ALeaderThePlayerKeptStopsTheQueueWithTheGatheredSubOrdersAReplacementDoesNot) {
  for (const bool replacement : {false, true}) {
    SCOPED_TRACE(replacement ? "replacement leader" : "leader kept by the player");
    Build();
    game->manualLeaders[0].Append(At(kTarrow));
    AiOrder prime = FirstDivisionOrder(kAiAttack, {8, 4});
    if (replacement) prime.leader.state |= kReplacementLeader;
    game->orderQueue.Append(prime);
    game->resetBeforeSolve = false;
    AiOrder order;
    LinkedList<AiOrder> subOrders;
    const bool stopped = game->ProcessOrderQueue(order, subOrders);
    EXPECT_TRUE(game->resetBeforeSolve);
    if (replacement) {
      EXPECT_FALSE(stopped);
      EXPECT_TRUE(game->orderQueue.IsEmpty());
      EXPECT_NE(StoredOrder(kCentreBrigade), nullptr);
      continue;
    }
    ASSERT_TRUE(stopped);
    EXPECT_EQ(order.organization, At(kFirstDivision));
    EXPECT_EQ(order.destination, HexCoor(8, 4));
    EXPECT_THAT(Names(subOrders), ElementsAre("North Brigade", "Centre Brigade", "South Brigade"));
    for (const AiOrder& subOrder : subOrders) EXPECT_EQ(subOrder.type, kAiNoOrder);
    EXPECT_EQ(game->orderQueue.Count(), 1) << "the order waits for the player";
    EXPECT_EQ(StoredOrder(kFirstDivision), nullptr);
    // Asked again before the player answers, the queue stops at the same place.
    EXPECT_TRUE(game->ProcessOrderQueue(order, subOrders));
    EXPECT_EQ(subOrders.Count(), 3);
    // The player's answer is placed and the queue goes on below it.
    subOrders.Head()->value.SetOrder(kAiDefend, {5, 2}, kAiReasonManual, 0);
    game->PlaceOrders(order, subOrders);
    EXPECT_FALSE(game->ProcessOrderQueue(order, subOrders));
    ASSERT_NE(StoredOrder(kNorthBrigade), nullptr);
    EXPECT_EQ(StoredOrder(kNorthBrigade)->destination, HexCoor(5, 2));
    EXPECT_EQ(StoredOrder(kFirstDivision)->type, kAiAttack);
    EXPECT_NE(StoredOrder(kSouthBrigade), nullptr);
  }
}

// The centre brigade's order is passed down with two script orders due, one for the
// brigade and one for its spearmen, and one for the brigade not yet due. Under a first
// division led by a leader the player kept, the brigade's is used up unapplied and the
// spearmen's waits; otherwise both are applied.
TEST_F(OrderQueueTest, DueScriptOrdersAreAppliedUnlessALeaderThePlayerKeptIsAbove) {
  for (const bool keptAbove : {false, true}) {
    SCOPED_TRACE(keptAbove ? "a kept leader above" : "no kept leader");
    Build();
    game->orderLists.AddOrder(FirstDivisionOrder(kAiDefend, {3, 4}), 0);
    if (keptAbove) game->manualLeaders[0].Append(At(kTarrow));
    game->aiScripts.assign(1, AiScript());
    game->chosenAiScript = 0;
    LinkedList<AiScriptOrder>& entries = game->aiScripts[0].orders;
    const GameDateTime now = game->turnState.date;
    GameDateTime later = now;
    later.hour += 1;
    entries.Append({game->orderOfBattle->FindByPath(kCentreBrigade), now, {7, 3}, 4, 1});
    entries.Append({game->orderOfBattle->FindByPath(kCentreSpearmen), now, {6, 5}, 2, 2});
    entries.Append({game->orderOfBattle->FindByPath(kCentreBrigade), later, {1, 1}, 9, 3});
    game->orderQueue.Append(OrderFor(kCentreBrigade, kAiDefend, {5, 4}));
    EXPECT_FALSE(Process());
    std::vector<int> left;
    for (const AiScriptOrder& entry : entries) left.push_back(entry.sequence);
    const AiOrder* brigade = StoredOrder(kCentreBrigade);
    const AiOrder* spearmen = StoredOrder(kCentreSpearmen);
    ASSERT_NE(brigade, nullptr);
    if (keptAbove) {
      EXPECT_THAT(left, ElementsAre(2, 3));
      EXPECT_EQ(brigade->destination, HexCoor(5, 4));
      EXPECT_EQ(brigade->reason, kAiReasonNone);
      EXPECT_EQ(spearmen, nullptr);
      continue;
    }
    EXPECT_THAT(left, ElementsAre(3));
    EXPECT_EQ(brigade->destination, HexCoor(7, 3));
    EXPECT_EQ(brigade->reason, kAiReasonScript);
    EXPECT_EQ(brigade->scriptValue, 4U);
    ASSERT_NE(spearmen, nullptr);
    EXPECT_EQ(spearmen->destination, HexCoor(6, 5));
    EXPECT_EQ(spearmen->reason, kAiReasonScript);
    EXPECT_EQ(spearmen->scriptValue, 2U);
    EXPECT_EQ(OrderNames(0).front(), "Centre Brigade Spearmen") << "stored at the head, and it has the least script value";
  }
}

// A layer over the game that notes whether the path solver's caches would be reset each
// time the queue's passes measure a distance from the enemy.
class ResetWatchingGame : public Control {
public:
  int EnemyDistance(int x, int y) const override {
    resetSeen.push_back(resetBeforeSolve);
    return Control::EnemyDistance(x, y);
  }
  mutable std::vector<bool> resetSeen;
};

TEST_F(OrderQueueTest, ThePathCachesAreKeptFromThePlanUntilTheQueueEnds) {
  Build<ResetWatchingGame>();
  auto& watched = static_cast<ResetWatchingGame&>(*game);
  game->PlanSide();
  EXPECT_FALSE(game->resetBeforeSolve) << "the plan leaves the caches to the queue";
  EXPECT_EQ(game->orderQueue.Count(), 2);
  watched.resetSeen.clear();
  EXPECT_FALSE(Process());
  EXPECT_FALSE(watched.resetSeen.empty());
  EXPECT_THAT(watched.resetSeen, ::testing::Each(false));
  EXPECT_TRUE(game->resetBeforeSolve);
}

// The computer takes Ferrowen over: its plan is passed down at once, and the reserve
// brigade, which arrived this turn and stands in the arrived list, gets its order too.
TEST_F(OrderQueueTest, HandingTheSideToTheComputerGivesEveryOrganisationAnOrderArrivalsIncluded) {
  Build();
  UnitGroup arrived;
  for (const char* path : {kGale, kReserveLeader, kReserveSpearmen}) {
    arrived.units.Append(MapUnit(game->orderOfBattle->FindByPath(path)));
  }
  arrived.hex = {0, 4};
  game->arrivedGroups[0].Append(arrived);
  game->SetAutomatic(0, false);
  EXPECT_TRUE(game->orderQueue.IsEmpty());
  EXPECT_TRUE(game->resetBeforeSolve);
  for (const char* path :
       {kFirstDivision, kNorthBrigade, kCentreBrigade, kSouthBrigade, kSecondDivision, kReserveBrigade}) {
    EXPECT_NE(StoredOrder(path), nullptr) << path;
  }
  EXPECT_EQ(StoredOrder(kFenwickCompany), nullptr) << "the other side is not planned for";
}

TEST_F(OrderQueueTest, AQueuedOrderOfNoOrganisationIsDroppedWithALineInTheOrderLog) {
  TempFolder logs;
  SetLogFolder(logs.Path().string());
  Build();
  game->orderQueue.Append(OrderFor(kSecondDivision, kAiDefend, {5, 8}));
  AiOrder nobodys;
  nobodys.destination = {6, 6};
  game->orderQueue.Append(nobodys);
  EXPECT_FALSE(Process());
  EXPECT_TRUE(game->orderQueue.IsEmpty());
  EXPECT_NE(StoredOrder(kSecondDivision), nullptr) << "the queue goes on after the dropped order";
  const std::vector<std::string> lines = LogLines();
  SetLogFolder("");
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_THAT(lines[0], HasSubstr("an order of the queue names no organisation and is dropped: Dest [6,6] Type [NO]"));
}

// The movement phase without a window: its first step places a stopped order as the
// order dialog would with no change, and goes on with the queue.
TEST_F(OrderQueueTest, TheMovementPhaseWorksTheQueueFirstAndPlacesAStoppedOrderAsItIs) {
  Build();
  game->controlMode[0] = kAutomaticControl;
  game->manualLeaders[0].Append(At(kTarrow));
  game->orderQueue.Append(FirstDivisionOrder(kAiDefend, {3, 4}));
  ComputerMovePhase phase(*game, TripFireShow{});
  LinkedList<HexCoor> movedHexes;
  phase.Step(movedHexes);
  EXPECT_TRUE(game->orderQueue.IsEmpty());
  ASSERT_NE(StoredOrder(kFirstDivision), nullptr);
  EXPECT_EQ(StoredOrder(kFirstDivision)->destination, HexCoor(3, 4));
  for (const char* path : {kNorthBrigade, kCentreBrigade, kSouthBrigade}) {
    ASSERT_NE(StoredOrder(path), nullptr) << path;
    EXPECT_EQ(StoredOrder(path)->type, kAiNoOrder) << "the gathered sub-order is kept as it was";
  }
}

}  // namespace
