#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Ai/records/ObjectiveKinds.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/ScenarioAiFlags.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/support/GameBuilder.h"

namespace {

// Three objectives of the Marcher League around Sir Aldric Vane and the Tarrow Spearmen
// at (5, 4), each within reach of the planner's area distance (3):
//   west  (2, 4): the spearmen alone around it;
//   north (5, 1): the spearmen and the Fenwick Militia at (5, 0), which outnumber them;
//   east  (8, 4): the spearmen and the Holt Archers at (9, 4).
class PlannerTest : public ::testing::Test {
protected:
  static constexpr HexCoor kWest{2, 4};
  static constexpr HexCoor kNorth{5, 1};
  static constexpr HexCoor kEast{8, 4};

  PlannerTest() {
    builder.Parameters(LandCostsOne)
        .Unit(oob::kVane, {5, 4})
        .Unit(oob::kSpearmen, {5, 4})
        .Unit(oob::kArchers, {9, 4})
        .Unit(oob::kMorrow, {5, 0})
        .Unit(oob::kMilitia, {5, 0});
    game = builder.Build();
    game->parameters.Set(kAiAreaDistanceCap, 3);
    game->objectives.Allocate(game->grid.Width(), game->grid.Height());
    for (const HexCoor hex : {kWest, kNorth, kEast}) PlaceObjective(hex, oob::kMarcherLeague, 10);
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    game->aiPosture[oob::kFerrowen] = kAiAttack;
    game->aiPosture[oob::kMarcherLeague] = kAiDefend;
  }

  void PlaceObjective(HexCoor hex, int nation, int value) {
    Objective& objective = game->objectives[hex.x][hex.y];
    objective.kind = kPointObjective;
    objective.holder = nation;
    objective.value = {value, value};
  }

  const Item* ItemAt(const char* path) const { return game->orderOfBattle->FindByPath(path); }

  const AiObjectiveTarget& Target(HexCoor hex) const {
    for (const AiObjectiveTarget& target : game->objectiveTargets) {
      if (target.hex == hex) return target;
    }
    throw std::invalid_argument("no target at the hex");
  }

  // The one prime order of the last plan.
  const AiOrder& PrimeOrder() const {
    EXPECT_EQ(game->orderQueue.Count(), 1);
    return game->orderQueue.Head()->value;
  }

  GameBuilder builder;
  std::unique_ptr<Control> game;
};

TEST_F(PlannerTest, EnemyTargetsWeighMoreWhereTheEnemyIsWeakerAroundThem) {
  game->PlanSide();
  EXPECT_EQ(Target(kWest).balance, 540);
  EXPECT_EQ(Target(kNorth).balance, 540 - 600);
  EXPECT_EQ(Target(kEast).balance, 540 + 200);
  EXPECT_DOUBLE_EQ(Target(kNorth).weight, 0.0);
  EXPECT_DOUBLE_EQ(Target(kEast).weight, 1.0);
  EXPECT_DOUBLE_EQ(Target(kWest).weight, 600.0 / 800.0);
  for (const HexCoor hex : {kWest, kNorth, kEast}) {
    EXPECT_TRUE(Target(hex).contested) << "Sir Aldric can reach " << hex.x << ", " << hex.y;
  }
}

// The First Company attacks: west when the draw falls in its share (0.75 of 1.75), else
// east; never north, where the militia stand. The draw comes from the game's generator,
// so a seed repeats it.
TEST_F(PlannerTest, TheAttackTargetIsDrawnByWeightAndRepeatsWithTheSeed) {
  std::vector<HexCoor> chosen;
  for (int seed = 1; seed <= 40; ++seed) {
    ReseedRandom(seed, Draw::General);
    const double draw = RandomFraction(Draw::General);
    ReseedRandom(seed, Draw::General);
    game->PlanSide();
    const AiOrder& order = PrimeOrder();
    EXPECT_EQ(order.organization, ItemAt(oob::kFirstCompany));
    EXPECT_EQ(order.type, kAiAttack);
    EXPECT_EQ(order.reason, kAiReasonAttack);
    EXPECT_EQ(order.destination, draw * 1.75 <= 0.75 ? kWest : kEast) << "seed " << seed;
    chosen.push_back(order.destination);
  }
  EXPECT_NE(std::find(chosen.begin(), chosen.end(), kWest), chosen.end());
  EXPECT_NE(std::find(chosen.begin(), chosen.end(), kEast), chosen.end());
  for (int seed = 1; seed <= 40; ++seed) {
    ReseedRandom(seed, Draw::General);
    game->PlanSide();
    EXPECT_EQ(PrimeOrder().destination, chosen[static_cast<std::size_t>(seed - 1)]) << "seed " << seed;
  }
}

// The Fenwick Company defends: of its own contested objectives the one where it is
// weakest, east (-740 against -540 west and +60 north).
TEST_F(PlannerTest, TheDefenderHoldsTheObjectiveWhereItIsWeakest) {
  game->turnState.side = 1;
  game->PlanSide();
  const AiOrder& order = PrimeOrder();
  EXPECT_EQ(order.organization, ItemAt(oob::kSecondCompany));
  EXPECT_EQ(order.type, kAiDefend);
  EXPECT_EQ(order.reason, kAiReasonDefend);
  EXPECT_EQ(order.destination, kEast);
  EXPECT_EQ(order.leaderHex, HexCoor(5, 0)) << "Captain Morrow's hex";
}

struct KeptOrderCase {
  const char* name;
  int posture;
  bool withStrength;
  int expectedType;
  HexCoor expectedDestination;
  int expectedReason;
};

class PlannerPostureTest : public PlannerTest, public ::testing::WithParamInterface<KeptOrderCase> {};

// The First Company holds an order to attack (1, 1) from an earlier plan.
TEST_P(PlannerPostureTest, ThePrimeOrderFollowsThePostureAndTheStrength) {
  const KeptOrderCase& c = GetParam();
  game->aiPosture[oob::kFerrowen] = c.posture;
  if (!c.withStrength) {
    game->unitStacks[9][4].Clear();
    game->unitStacks[5][4].Clear();
    game->unitStacks[5][4].Append(MapUnit(game->orderOfBattle->FindByPath(oob::kVane)));
  }
  AiOrder earlier;
  earlier.organization = ItemAt(oob::kFirstCompany);
  earlier.type = kAiAttack;
  earlier.destination = c.withStrength ? HexCoor(1, 1) : kNoHex;
  game->orderLists.AddOrder(earlier, 0);
  game->PlanSide();
  const AiOrder& order = PrimeOrder();
  EXPECT_EQ(order.type, c.expectedType);
  EXPECT_EQ(order.destination, c.expectedDestination);
  EXPECT_EQ(order.reason, c.expectedReason);
}

INSTANTIATE_TEST_SUITE_P(
    Postures, PlannerPostureTest,
    ::testing::Values(
        // No Order keeps an order that still has a destination.
        KeptOrderCase{"NoOrderKeepsTheOrder", kAiNoOrder, true, kAiAttack, HexCoor(1, 1), kAiReasonNone},
        // Without the hunt flag the attack on a free hex is not reset either.
        KeptOrderCase{"AttackKeepsTheOrder", kAiAttack, true, kAiAttack, HexCoor(1, 1), kAiReasonNone},
        // An organisation without strength (only its leader) gets No Order.
        KeptOrderCase{"NoStrengthNoOrder", kAiAttack, false, kAiNoOrder, kNoHex, kAiReasonDefaultOrder}),
    [](const ::testing::TestParamInfo<KeptOrderCase>& info) { return std::string(info.param.name); });

// With the hunt flag the attack is reset before the prime pass and the company is sent
// anew; the enemy's headquarters and commanders become objectives only for the plan.
TEST_F(PlannerTest, HuntingLeadersResetsAttacksAndMarksLeadersForThePlanOnly) {
  AiOrder earlier;
  earlier.organization = ItemAt(oob::kFirstCompany);
  earlier.type = kAiAttack;
  earlier.destination = HexCoor(1, 1);
  game->orderLists.AddOrder(earlier, 0);
  game->aiFlags |= kHuntEnemyLeaders;
  game->PlanSide();

  EXPECT_EQ(game->orderLists.FindOrder(earlier.organization)->value.destination, kNoHex) << "reset";
  EXPECT_EQ(PrimeOrder().reason, kAiReasonAttack);
  // Captain Morrow commands a brigade: his hex is worth 1000 - 200 x 4; the militia's
  // centre is the same hex, so the headquarters takes its first free neighbour.
  EXPECT_EQ(Target({5, 0}).objective.kind, kCommanderObjective);
  EXPECT_EQ(Target({5, 0}).objective.value[0], 200);
  const HexCoor firstNeighbour = game->grid.Neighbors(5, 0).front();
  EXPECT_EQ(Target(firstNeighbour).objective.kind, kHeadquartersObjective);
  EXPECT_EQ(Target(firstNeighbour).objective.holder, oob::kMarcherLeague);
  EXPECT_EQ(game->objectives.At(5, 0).kind, kNoObjectiveKind) << "the plan's own objectives are gone";
  EXPECT_EQ(game->objectives.At(firstNeighbour.x, firstNeighbour.y).value[0], 0);
}

// No objectives of the plan's own and no sorting: the map's objectives, columns outer
// and rows inner.
TEST_F(PlannerTest, WithoutSiegeOrHuntTheTargetsAreTheMapsObjectivesInMapOrder) {
  game->PlanSide();
  std::vector<HexCoor> order;
  for (const AiObjectiveTarget& target : game->objectiveTargets) order.push_back(target.hex);
  EXPECT_EQ(order, (std::vector<HexCoor>{kWest, kNorth, kEast}));
}

// A plan marks an objective only where the hex has none worth anything, and puts back
// what it found: a hex whose values run by turns (its fixed values are 0) keeps them.
TEST_F(PlannerTest, AnObjectiveOfTurnRangesUnderALeaderIsPutBackWhole) {
  Objective& ranged = game->objectives[5][0];
  ranged.kind = kPointObjective;
  ranged.holder = oob::kFerrowen;
  ranged.perTurn = true;
  ranged.valuesByTurn = {std::vector<int>{4, 4}, std::vector<int>{2, 2}};
  game->aiFlags |= kHuntEnemyLeaders;
  game->PlanSide();
  const Objective& after = game->objectives.At(5, 0);
  EXPECT_EQ(after.kind, kPointObjective);
  EXPECT_EQ(after.holder, oob::kFerrowen);
  EXPECT_TRUE(after.perTurn);
  EXPECT_EQ(after.valuesByTurn[1], (std::vector<int>{2, 2}));
}

// An enemy without combat units on the map has no centre: no headquarters objective, and
// no hex (-1, -1) is looked at.
TEST_F(PlannerTest, AnEnemyWithoutCentreGetsNoHeadquarters) {
  game->unitStacks[5][0].Clear();
  game->aiFlags |= kHuntEnemyLeaders;
  game->PlanSide();
  EXPECT_EQ(game->enemyCentre, kNoHex);
  for (const AiObjectiveTarget& target : game->objectiveTargets) {
    EXPECT_LT(target.objective.kind, kHeadquartersObjective);
  }
  EXPECT_EQ(game->ChooseSiegeTarget(-1, -1), nullptr);
}

// Two brigade commanders of the Marcher League in one hex each get a hex of their own.
TEST(PlannerCommandersTest, TwoCommandersInOneHexMarkTwoHexes) {
  GameBuilder builder;
  builder
      .OrderOfBattle(GameBuilder::DefaultOrderOfBattle() +
                     "Marcher_League B Second Company\n"
                     "\tBegin\n"
                     "\tL 20 2 13 8 Captain Ilse Dorran\n"
                     "\tU 400 2 T 9 0 9 0 3 6 2 0 Dorran Militia\n"
                     "\tEnd\n")
      .Parameters(LandCostsOne)
      .Unit(oob::kVane, {2, 4})
      .Unit(oob::kSpearmen, {2, 4})
      .Unit(oob::kMorrow, {7, 5})
      .Unit("3.1", {7, 5})
      .Unit(oob::kMilitia, {7, 5});
  std::unique_ptr<Control> game = builder.Build();
  game->objectives.Allocate(game->grid.Width(), game->grid.Height());
  game->aiFlags |= kHuntEnemyLeaders;
  game->turnState.side = 0;
  game->PlanSide();
  std::vector<HexCoor> commanders;
  for (const AiObjectiveTarget& target : game->objectiveTargets) {
    if (target.objective.kind == kCommanderObjective) commanders.push_back(target.hex);
  }
  HexCoor up;
  ASSERT_TRUE(game->grid.Neighbor(HexDirection::Up, 7, 5, up));
  EXPECT_EQ(commanders, (std::vector<HexCoor>{up, HexCoor(7, 5)}));
}

}  // namespace
