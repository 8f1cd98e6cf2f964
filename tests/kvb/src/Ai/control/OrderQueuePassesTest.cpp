/*
 * Runs the order queue on small, freshly built games and checks what it does to the stored orders
 * of side 0: arriving organisations are kept on their order or sent to an objective, spent ones
 * fall back, and an idle brigade counter-attacks for a threatened objective. A test places units
 * in the builder, builds, adds orders and objectives to the new game, processes the queue once and
 * reads the stored orders back. Two further tests call the predicates for spent organisations and
 * unsuitable hexes directly, to pin their limits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/records/ObjectiveKinds.h"
#include "kvb/src/Ai/layer/OrderLogNames.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/state/HexWorks.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/control/OrderQueueFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using namespace queue_oob;

// A layer over the game that notes every hex whose distance from the enemy is asked.
class DistanceWatchingGame : public Control {
public:
  int EnemyDistance(int x, int y) const override {
    asked.push_back({x, y});
    return Control::EnemyDistance(x, y);
  }
  // Mutable because the overridden query is const. It also collects the distances a test asks for
  // itself.
  mutable std::vector<HexCoor> asked;
};

// Build replaces the game, so a stored order or objective fetched before a rebuild must not be
// used after it. The builder is kept, and with it the units and terrain already given to it.
class QueuePassesTest : public ::testing::Test, public OrderQueueFixture {
protected:
  QueuePassesTest() { SetLogFolder(logs.Path().string()); }
  // The log level and folder are global, so both are reset for the tests that follow. The member
  // logs is destroyed only after this body has run, so logging has left the folder by then.
  ~QueuePassesTest() override {
    _ai_loglevel = 0;
    SetLogFolder("");
  }

  // Returns the objective inside the game's list, not a copy, so that a test can read the balance
  // the queue has written to it.
  AiObjectiveTarget& AddTarget(HexCoor hex, int holder, int balance) {
    AiObjectiveTarget target;
    target.objective.kind = kPointObjective;
    target.objective.holder = holder;
    target.hex = hex;
    target.balance = balance;
    target.weight = 1.0;
    target.contested = true;
    return game->objectiveTargets.Append(target)->value;
  }

  // The units arrive this turn in the hex, standing in Ferrowen's arrived list.
  void Arrive(std::initializer_list<const char*> paths, HexCoor hex) {
    UnitGroup group;
    for (const char* path : paths) group.units.Append(MapUnit(game->orderOfBattle->FindByPath(path)));
    group.hex = hex;
    game->arrivedGroups[0].Append(group);
    // Build summarised the side before this group existed. Without a second summary the arrived
    // units would have no fire strength to count.
    game->SummarizeSide(0);
  }

  // The reserve brigade without an order, its leader at (1, 4), marching or not.
  void AddIdleReserve(bool marching) {
    AiOrder reserve = OrderFor(kReserveBrigade, kAiNoOrder, kNoHex);
    MapUnit leader(game->orderOfBattle->FindByPath(kReserveLeader));
    // Sets or clears the travel bit explicitly, so the case does not depend on the state a new
    // unit starts with; the other bits stay as they are.
    leader.state = marching ? leader.state | kTravel : leader.state & ~std::uint32_t{kTravel};
    reserve.SetLeader(leader, {1, 4});
    game->orderLists.AddOrder(reserve, 0);
  }

  // The step names of the order log's lines.
  std::vector<std::string> LoggedSteps() const {
    // If there is no log file the stream fails to open and the list stays empty, which is what a
    // case without a logged step expects.
    std::ifstream in(LogFilePath(LogDestination::AiLog));
    std::vector<std::string> steps;
    for (std::string line; std::getline(in, line);) {
      // The step name is five characters long and starts at index 6, so it fills indexes 6 to 10.
      // Lines of 11 characters or fewer are skipped.
      if (line.size() > 11) steps.push_back(line.substr(6, 5));
    }
    return steps;
  }

  TempFolder logs;
};

// One arrival and its outcome. An empty heldType means that no order is stored at all, which
// differs from a stored No Order: without objectives the first stays absent and the second is
// kept. The expected step is null when nothing is logged.
struct ArrivalCase {
  const char* name;
  std::optional<int> heldType;       // the reserve's order before it arrives, at (9, 4)
  std::optional<HexCoor> ownTarget;  // Ferrowen's objective
  std::optional<HexCoor> enemyTarget;
  std::optional<int> expectedType;   // none: the reserve has no order after
  HexCoor expectedDestination;
  const char* expectedStep;
};

// The reserve brigade arrives at (0, 4).
const ArrivalCase kArrivalCases[] = {
    {"an attack order is kept", kAiAttack, HexCoor(1, 4), HexCoor(9, 4), kAiAttack, {9, 4}, kOrderLogArrivalKeeps},
    {"a defence order is kept", kAiDefend, HexCoor(9, 4), HexCoor(1, 4), kAiDefend, {9, 4}, kOrderLogArrivalKeeps},
    {"the own objective is nearer", kAiNoOrder, HexCoor(2, 4), HexCoor(9, 4), kAiDefend, {2, 4},
     kOrderLogArrivalDefends},
    {"the enemy's objective is nearer", std::nullopt, HexCoor(9, 4), HexCoor(3, 4), kAiAttack, {3, 4},
     kOrderLogArrivalAttacks},
    {"as near as each other", std::nullopt, HexCoor(0, 6), HexCoor(0, 2), kAiAttack, {0, 2}, kOrderLogArrivalAttacks},
    {"only an own objective", std::nullopt, HexCoor(9, 4), std::nullopt, kAiDefend, {9, 4}, kOrderLogArrivalDefends},
    {"no objectives keeps No Order", kAiNoOrder, std::nullopt, std::nullopt, kAiNoOrder, {9, 4},
     kOrderLogArrivalKeeps},
    {"no objectives and no order", std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}, nullptr},
};

// An order of a real type is kept even if another objective is nearer. No Order or a missing order
// gives way to the nearer objective: Defend for the side's own, Attack for the enemy's. Equal
// distances favour the attack: from (0, 4) both (0, 6) and (0, 2) are two hexes away, and the
// brigade goes to the enemy's at (0, 2).
TEST_F(QueuePassesTest, AnArrivingOrganisationKeepsItsOrderOrIsSentToTheNearerObjective) {
  for (const ArrivalCase& c : kArrivalCases) {
    SCOPED_TRACE(c.name);
    Build();
    _ai_loglevel = 1;
    // All cases log to the same folder, so the file is removed first and the steps read later
    // belong to this case alone.
    std::remove(LogFilePath(LogDestination::AiLog).c_str());
    if (c.heldType) game->orderLists.AddOrder(OrderFor(kReserveBrigade, *c.heldType, {9, 4}), 0);
    AiObjectiveTarget* own = c.ownTarget ? &AddTarget(*c.ownTarget, oob::kFerrowen, 0) : nullptr;
    AiObjectiveTarget* enemy = c.enemyTarget ? &AddTarget(*c.enemyTarget, oob::kMarcherLeague, 0) : nullptr;
    Arrive({kReserveLeader, kReserveSpearmen}, {0, 4});
    const AiOrgSummary arrived = game->orderLists.summaries.Peek(At(kReserveBrigade));
    ASSERT_TRUE(arrived.marked);
    // The result is false even when the queue has given or changed orders, so the outcome is read
    // from the stored orders.
    EXPECT_FALSE(Process());
    const AiOrder* order = StoredOrder(kReserveBrigade);
    if (!c.expectedType) {
      EXPECT_EQ(order, nullptr);
      EXPECT_TRUE(LoggedSteps().empty());
      continue;
    }
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->type, *c.expectedType);
    EXPECT_EQ(order->destination, c.expectedDestination);
    EXPECT_THAT(LoggedSteps(), ::testing::ElementsAre(c.expectedStep));
    // This compares pointers, not text. It works because the table holds the same constant.
    const bool newOrder = c.expectedStep != kOrderLogArrivalKeeps;
    EXPECT_EQ(order->reason == kAiReasonReinforcement, newOrder);
    // The objective it is sent to counts its fire strength.
    const int fire = newOrder ? arrived.fireStrength + arrived.subFireStrength : 0;
    // With a strength of zero the balance checks below would pass even if nothing had been
    // counted.
    EXPECT_GT(arrived.fireStrength, 0);
    if (own) {
      // Only the objective the brigade is newly sent to gains its strength. A kept order adds
      // nothing, as fire is then 0, and the other objective stays at 0 in either case.
      EXPECT_EQ(own->balance, *c.expectedType == kAiDefend ? fire : 0);
    }
    if (enemy) {
      EXPECT_EQ(enemy->balance, *c.expectedType == kAiAttack ? fire : 0);
    }
  }
}

// The north brigade stands two hexes from the Fenwick Company with its spearmen routed:
// no fire strength left. The second division has an order but no units on the map.
class FallBackTest : public QueuePassesTest {
protected:
  static constexpr HexCoor kStart{8, 4};

  FallBackTest() {
    const UnitSetup routed{.state = kRouted};
    builder.Unit(kTarrow, {7, 4}).Unit(kNorthLeader, kStart).Unit(kNorthSpearmen, kStart, routed);
    builder.Unit(kMorrow, {10, 4}).Unit(kMilitia, {10, 4});
  }

  // Marsh hexes must reach the builder before the game is built, and they remain for later builds
  // in the same test. The parameters are set before the turn is prepared, and the orders are added
  // to the prepared game.
  void BuildSpent(const std::vector<HexCoor>& marsh = {}) {
    for (const HexCoor hex : marsh) builder.Terrain(hex, TerrainType::Marsh);
    Build<DistanceWatchingGame>();
    game->parameters.Set(kAiBaseRange, 3);
    game->parameters.Set(kAiSpentPercent, 50);
    game->PrepareComputerTurn();
    game->orderLists.AddOrder(OrderFor(kNorthBrigade, kAiNoOrder, kNoHex), 0);
    game->orderLists.AddOrder(OrderFor(kFirstDivision, kAiAttack, {10, 4}), 0);
    game->orderLists.AddOrder(OrderFor(kSecondDivision, kAiAttack, {10, 4}), 0);
    game->orderLists.EnsureSummary(At(kSecondDivision));
  }

  // The neighbours of the hex farther from the enemy.
  std::vector<HexCoor> FartherNeighbours(HexCoor hex) const {
    std::vector<HexCoor> farther;
    for (const HexCoor next : game->grid.Neighbors(hex.x, hex.y)) {
      if (game->EnemyDistance(next.x, next.y) > game->EnemyDistance(hex.x, hex.y)) farther.push_back(next);
    }
    return farther;
  }
};

// The brigade starts two hexes from the enemy at (10, 4). With a base range of 3 it must reach
// distance 4, the first one outside, and it does so in two steps, each gaining one hex. Only No
// Order changes its type; the division's Attack stays an Attack and just takes the new reason.
TEST_F(FallBackTest, ASpentBrigadeFallsBackUntilOutOfTheBaseRange) {
  BuildSpent();
  ASSERT_LE(game->EnemyDistance(kStart.x, kStart.y), 3);
  EXPECT_FALSE(Process());
  // A copy, because the rebuilds below replace the game that holds the stored order.
  const AiOrder order = *StoredOrder(kNorthBrigade);
  EXPECT_EQ(order.type, kAiDefend) << "No Order becomes Defend";
  EXPECT_EQ(order.reason, kAiReasonFallBack);
  EXPECT_EQ(game->EnemyDistance(order.destination.x, order.destination.y), 4);
  EXPECT_EQ(HexDistance(kStart.x, kStart.y, order.destination.x, order.destination.y), 4 - 2);
  EXPECT_EQ(StoredOrder(kFirstDivision)->reason, kAiReasonFallBack) << "the division is its brigade";
  EXPECT_EQ(StoredOrder(kFirstDivision)->type, kAiAttack);
  EXPECT_EQ(StoredOrder(kSecondDivision)->reason, kAiReasonNone) << "no units: no centroid to measure";
  // The cast holds because BuildSpent builds this layer. A division without units has no centre on
  // the map, so a query for it would show up here as a hex off the map.
  for (const HexCoor hex : static_cast<DistanceWatchingGame&>(*game).asked) {
    EXPECT_TRUE(game->grid.IsOnMap(hex.x, hex.y)) << hex.x << ", " << hex.y;
  }
  // The same situation falls back to the same hex, whatever fire was chosen before.
  for (const int firingPosition : {0, 1, 2, 3, 5, 8}) {
    BuildSpent();
    game->firingPosition = firingPosition;
    EXPECT_FALSE(Process());
    EXPECT_EQ(StoredOrder(kNorthBrigade)->destination, order.destination) << "after a fire from " << firingPosition;
  }
}

// The first build only measures which neighbours lie farther from the enemy; the second turns
// exactly those into marsh. The other neighbours are left as they were, so an unmoved destination
// also shows that the walk takes no step that gains no distance. The order still gets the
// fall-back reason.
TEST_F(FallBackTest, TheWalkStopsWhereNoNeighbourFartherFromTheEnemyIsSuitable) {
  BuildSpent();
  const std::vector<HexCoor> farther = FartherNeighbours(kStart);
  ASSERT_FALSE(farther.empty());
  BuildSpent(farther);
  EXPECT_FALSE(Process());
  EXPECT_EQ(StoredOrder(kNorthBrigade)->destination, kStart);
  EXPECT_EQ(StoredOrder(kNorthBrigade)->reason, kAiReasonFallBack);
}

// The queue's passes run after every phase advance of a computer side, not only in the
// Movement phase.
TEST_F(FallBackTest, AComputerSideEnteringAFirePhaseFallsBackToo) {
  BuildSpent();
  // The side must count as played by the computer, since the queue is not called directly here:
  // NextPhase has to run it.
  game->controlMode[0] = kAutomaticControl;
  game->turnState.phase = kOffensiveFirePhase;
  CharString report;
  PhaseReportLists lists;
  game->NextPhase(report, lists);
  EXPECT_EQ(StoredOrder(kNorthBrigade)->reason, kAiReasonFallBack);
}

// The four numbers are the organisation's own strength and fire strength and those of its
// sub-organisations. Both pairs are summed before they are compared.
struct SpentCase {
  int strength, subStrength, fire, subFire, type;
  bool mounted, guns, ships;
  bool spent;
};

// Parameters: 40 % for mounted, 50 % for the others, 60 % for guns.
const SpentCase kSpentCases[] = {
    {0, 0, 0, 0, kAiDefend, false, false, false, false},        // no strength
    {100, 0, 0, 0, kAiDefend, false, false, true, false},       // ships never
    {100, 0, 0, 0, kAiDefendExtreme, false, false, false, true},
    {100, 0, 1, 0, kAiDefendExtreme, false, false, false, false},
    {100, 0, 49, 0, kAiDefend, false, false, false, true},
    {100, 0, 50, 0, kAiAttack, false, false, false, false},
    {100, 0, 19, 0, kAiAttackExtreme, false, false, false, true},  // 19 + 30
    {100, 0, 20, 0, kAiAttackExtreme, false, false, false, false},
    {100, 0, 39, 0, kAiDefend, true, false, false, true},
    {100, 0, 40, 0, kAiDefend, true, false, false, false},
    {100, 0, 59, 0, kAiDefend, false, true, false, true},
    {100, 0, 60, 0, kAiDefend, false, true, false, false},
    {40, 60, 0, 49, kAiDefend, false, false, false, true},  // the sub-organisations count
};

// Spent means that the fire strength lies below the set percentage of the strength; exactly the
// percentage is not spent. Each row but the first has a total strength of 100, so its fire reads
// as a percentage: 49 is spent at 50 %, 50 is not. An extreme attack is allowed 30 points less, so
// 19 is spent and 20 is not, while an extreme defence is spent only with no fire strength left.
TEST_F(QueuePassesTest, SpentIsTooLittleFireStrengthForTheOrdersType) {
  Build();
  game->parameters.Set(kAiSpentMountedPercent, 40);
  game->parameters.Set(kAiSpentPercent, 50);
  game->parameters.Set(kAiSpentGunsPercent, 60);
  for (const SpentCase& c : kSpentCases) {
    AiOrgSummary summary;
    summary.strength = c.strength;
    summary.subStrength = c.subStrength;
    summary.fireStrength = c.fire;
    summary.subFireStrength = c.subFire;
    summary.allArmTwoOrThree = c.mounted;
    summary.allGuns = c.guns;
    summary.allShips = c.ships;
    EXPECT_EQ(game->IsSpent(summary, c.type), c.spent)
        << c.fire << "+" << c.subFire << " of " << c.strength << "+" << c.subStrength << ", type " << c.type;
  }
}

TEST_F(QueuePassesTest, AnUnsuitableHexHasFieldWorksMarshOrTheWrongElement) {
  builder.Terrain({2, 2}, TerrainType::Marsh).Terrain({3, 2}, TerrainType::Water);
  Build();
  // The flags belong to the built game, so they are set after Build, unlike the terrain. The first
  // index is x, which makes this hex (4, 2).
  game->hexFlags[4][2] = kAbatisFlag;
  EXPECT_FALSE(game->IsUnsuitableHex(1, 2, false));
  EXPECT_TRUE(game->IsUnsuitableHex(1, 2, true)) << "land, for ships";
  EXPECT_TRUE(game->IsUnsuitableHex(2, 2, false)) << "marsh";
  EXPECT_TRUE(game->IsUnsuitableHex(3, 2, false)) << "water";
  EXPECT_FALSE(game->IsUnsuitableHex(3, 2, true)) << "water, for ships";
  EXPECT_TRUE(game->IsUnsuitableHex(4, 2, false)) << "abatis";
  EXPECT_TRUE(game->IsUnsuitableHex(-1, -1, false)) << "off the map";
}

struct CounterAttackCase {
  int turnsLeft;
  int attacksAimed;  // attack orders of the brigades already aimed at the objective
  std::optional<int> expectedType;
};

// With 10 turns left two attacks already aimed at the objective are enough and the brigade stays
// idle. From 9 turns the counter-attack is extreme and a third attack is still wanted, so two
// aimed do not hold the brigade back but three do.
const CounterAttackCase kCounterAttackCases[] = {
    {10, 0, kAiAttack}, {9, 0, kAiAttackExtreme}, {10, 2, std::nullopt}, {9, 2, kAiAttackExtreme}, {9, 3, std::nullopt},
};

// Ferrowen's objective at (2, 4) is threatened (balance -100). The reserve brigade idles
// marching at (1, 4) while its division attacks elsewhere.
TEST_F(QueuePassesTest, AThreatenedObjectiveDrawsAnIdleMarchingBrigadeIntoACounterAttack) {
  constexpr HexCoor kObjective{2, 4};
  const char* const aimed[] = {kNorthBrigade, kCentreBrigade, kSouthBrigade};
  for (const CounterAttackCase& c : kCounterAttackCases) {
    SCOPED_TRACE(std::to_string(c.turnsLeft) + " turns left, " + std::to_string(c.attacksAimed) + " attacks aimed");
    Build();
    game->turnState.turn = 5;
    // The current turn counts as one of those left: with 10 left the last turn is 5 + 10 - 1 = 14,
    // and turns 5 to 14 are ten.
    game->turnState.lastTurn = 5 + c.turnsLeft - 1;
    AddTarget(kObjective, oob::kFerrowen, -100);
    for (int i = 0; i < 3; ++i) {
      // All three brigades attack in every case and only their aim differs, so the outcome depends
      // on attacks aimed at this objective, not on attacks as such.
      game->orderLists.AddOrder(OrderFor(aimed[i], kAiAttack, i < c.attacksAimed ? kObjective : HexCoor(9, 9)), 0);
    }
    game->orderLists.AddOrder(OrderFor(kSecondDivision, kAiAttack, {10, 4}), 0);
    AddIdleReserve(true);
    EXPECT_FALSE(Process());
    const AiOrder& after = *StoredOrder(kReserveBrigade);
    if (!c.expectedType) {
      EXPECT_EQ(after.type, kAiNoOrder);
      continue;
    }
    EXPECT_EQ(after.type, *c.expectedType);
    EXPECT_EQ(after.destination, kObjective);
    EXPECT_EQ(after.reason, kAiReasonReserve);
  }
}

// Of the four combinations only a marching leader together with an ordered division leads to an
// attack. The division's order is a Defend here, so it need not be attacking itself. The turns
// left are not set, so the check asks for an attack type without naming which.
TEST_F(QueuePassesTest, OnlyABrigadeWhoseTopOrganisationHasAnOrderAndWhoseLeaderMarchesCounterAttacks) {
  for (const bool marching : {false, true}) {
    for (const bool divisionOrdered : {false, true}) {
      Build();
      AddTarget({2, 4}, oob::kFerrowen, -100);
      game->orderLists.AddOrder(OrderFor(kSecondDivision, divisionOrdered ? kAiDefend : kAiNoOrder, {10, 4}), 0);
      AddIdleReserve(marching);
      EXPECT_FALSE(Process());
      EXPECT_EQ(IsAttackOrderType(StoredOrder(kReserveBrigade)->type), marching && divisionOrdered)
          << "marching " << marching << ", division ordered " << divisionOrdered;
    }
  }
}

}  // namespace
