#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/addons/Logging.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/ScenarioAiFlags.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "tests/kvb/src/Ai/control/DistributionGame.h"
#include "tests/support/TempFolder.h"

namespace {

// The Tarrow Army in a scenario whose armies send their divisions to objectives.
class ArmyDistributionTest : public ::testing::Test {
protected:
  ArmyDistributionTest() { ArmyGame(builder); }

  void Build() {
    game = builder.Build<DistributionProbe>();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    game->aiFlags |= kArmyOrdersToObjectives;
    game->SummarizeSide(0);
    ReseedRandom(11, Draw::General);
  }

  const Item* ItemAt(const char* path) const { return game->orderOfBattle->FindByPath(path); }

  // A contested point objective of the nation at the hex.
  void AddTarget(HexCoor hex, int nation, int balance) {
    AiObjectiveTarget target;
    target.objective.kind = kPointObjective;
    target.objective.holder = nation;
    target.objective.value = {10, 10};
    target.hex = hex;
    target.balance = balance;
    target.weight = 1.0;
    target.contested = true;
    game->objectiveTargets.Append(target);
  }

  // The army's order of the type toward the hex, spread over its divisions' idle orders:
  // the sub-orders to queue.
  LinkedList<AiOrder> Distribute(int type, HexCoor hex) {
    AiOrder order = game->DefaultOrder(ItemAt(army::kArmy));
    order.SetOrder(type, hex, kAiReasonAttack, 0);
    LinkedList<AiOrder> subOrders;
    for (const char* path : {army::kTarrowDivision, army::kHorseDivision, army::kReserveDivision}) {
      subOrders.Append(game->DefaultOrder(ItemAt(path)));
    }
    game->DistributeOrder(order, subOrders, false);
    return subOrders;
  }

  const AiOrder& SubOrderOf(const LinkedList<AiOrder>& subOrders, const char* path) const {
    for (const AiOrder& order : subOrders) {
      if (order.organization == ItemAt(path)) return order;
    }
    throw std::invalid_argument(std::string("no sub-order for ") + path);
  }

  GameBuilder builder;
  std::unique_ptr<DistributionProbe> game;
};

// The enemy's only objective lies under the Tarrow Division's own spearmen, which stay
// nearest to it whatever is sent there: the division is sent once and the call ends.
TEST_F(ArmyDistributionTest, AnAttackSendsEachDivisionAtMostOnce) {
  const HexCoor objective{5, 4};
  builder.Unit("1.2.1.1", objective);
  Build();
  AddTarget(objective, oob::kMarcherLeague, 0);
  const LinkedList<AiOrder> subOrders = Distribute(kAiAttack, objective);

  const AiOrder& sent = SubOrderOf(subOrders, army::kTarrowDivision);
  EXPECT_EQ(sent.type, kAiAttack);
  EXPECT_EQ(sent.destination, objective);
  EXPECT_EQ(sent.reason, kAiReasonArmyAttack);
  EXPECT_EQ(SubOrderOf(subOrders, army::kHorseDivision).type, kAiNoOrder);
  EXPECT_EQ(subOrders.Count(), 3);
}

// A defence sends the division nearest to its objective; while that one is all cavalry
// (or guns) the next own objective, the weakest, gets the nearest idle division too. The
// Tarrow Division is of foot, so the chain ends there; the Reserve Division, all of
// whose units arrived this turn, is placed on a flank of the army's destination.
TEST_F(ArmyDistributionTest, ADefenceGoesOnOnlyAfterMountedOrGunDivisions) {
  const HexCoor first{3, 3};
  const HexCoor second{9, 6};
  builder.Unit("1.3.1", {3, 5}).Unit("1.2.1.1", {8, 7}).Unit("1.4.1", {13, 10});
  Build();
  game->orderLists.summaries.Get(ItemAt(army::kReserveDivision)).allMarked = true;
  AddTarget(first, oob::kFerrowen, 5);
  AddTarget(second, oob::kFerrowen, -5);
  const LinkedList<AiOrder> subOrders = Distribute(kAiDefend, first);

  const AiOrder& horse = SubOrderOf(subOrders, army::kHorseDivision);
  EXPECT_EQ(horse.destination, first);
  EXPECT_EQ(horse.reason, kAiReasonArmyDefend);
  const AiOrder& foot = SubOrderOf(subOrders, army::kTarrowDivision);
  EXPECT_EQ(foot.destination, second);
  EXPECT_EQ(foot.reason, kAiReasonArmyDefend);
  const AiOrder& reserve = SubOrderOf(subOrders, army::kReserveDivision);
  EXPECT_EQ(reserve.type, kAiDefend);
  ASSERT_TRUE(reserve.reason == kAiReasonDefendLeft || reserve.reason == kAiReasonDefendRight) << reserve.reason;
  EXPECT_EQ(reserve.destination, reserve.reason == kAiReasonDefendLeft ? reserve.planHex1 : reserve.planHex2);
}

struct SkipCase {
  const char* name;
  int phase;
  bool autoDefensiveFire;
  bool armyFlag;
  bool siegeTitle;
  int strength;
  int fireStrength;
  std::uint32_t scriptValue;
  bool immobile;
  bool ships;
  const char* organization;
  int parentType;
  bool placed;
  const char* code;  // the order log's code of a sub-order left out
};

// The first rule that applies decides; every sub-order left out is logged with its code.
TEST_F(ArmyDistributionTest, TheSkipRulesDecideInTurn) {
  TempFolder logs;
  SetLogFolder(logs.Path().string());
  _ai_loglevel = 1;
  Build();
  const SkipCase cases[] = {
      {"auto fire places all", kDefensiveFirePhase, true, true, false, 0, 0, 5, true, true, army::kTarrowDivision,
       kAiAttack, true, ""},
      {"idle with a script value", kMovementPhase, false, true, false, 100, 100, 5, false, false,
       army::kTarrowDivision, kAiAttack, false, "SKIP1"},
      {"no men", kDefensiveFirePhase, false, true, false, 0, 0, 0, false, false, army::kTarrowDivision, kAiAttack,
       false, "SKIP2"},
      {"immobile", kMovementPhase, false, true, false, 100, 100, 0, true, false, army::kTarrowDivision, kAiAttack,
       false, "SKIP3"},
      {"ships in the siege title", kMovementPhase, false, true, true, 100, 100, 0, false, true, army::kTarrowDivision,
       kAiAttack, false, "SKIP4"},
      {"ships elsewhere", kMovementPhase, false, true, false, 100, 100, 0, false, true, army::kFirstBrigade,
       kAiAttack, true, ""},
      {"weak division, no army flag", kMovementPhase, false, false, false, 100, 10, 0, false, false,
       army::kTarrowDivision, kAiAttack, true, ""},
      {"weak division attacking", kMovementPhase, false, true, false, 100, 10, 0, false, false,
       army::kTarrowDivision, kAiAttack, false, "SKIP5"},
      {"weak division defending", kMovementPhase, false, true, false, 100, 10, 0, false, false,
       army::kTarrowDivision, kAiDefend, true, ""},
      {"weak brigade attacking", kMovementPhase, false, true, false, 100, 10, 0, false, false, army::kFirstBrigade,
       kAiAttack, true, ""},
  };
  const int savedVariant = engineVariant;
  for (const SkipCase& c : cases) {
    game->turnState.phase = c.phase;
    game->ruleFlags.Set(OptionalRule::AutoDefensiveFire, c.autoDefensiveFire);
    game->aiFlags = c.armyFlag ? kArmyOrdersToObjectives : 0;
    engineVariant = c.siegeTitle ? kSiegeEngineVariant : kFirstEngineVariant;
    AiOrgSummary summary(ItemAt(c.organization));
    summary.strength = c.strength;
    summary.fireStrength = c.fireStrength;
    summary.allImmobile = c.immobile;
    summary.allShips = c.ships;
    AiOrder subOrder = game->DefaultOrder(ItemAt(c.organization));
    subOrder.scriptValue = c.scriptValue;
    std::remove(LogFilePath(LogDestination::AiLog).c_str());
    EXPECT_EQ(game->SubOrderSkip(summary, subOrder, c.parentType), c.placed) << c.name;
    std::ifstream log(LogFilePath(LogDestination::AiLog));
    std::string line;
    std::getline(log, line);
    if (*c.code) {
      EXPECT_NE(line.find(std::string(" ") + c.code + ":"), std::string::npos) << c.name << ": " << line;
    } else {
      EXPECT_EQ(line, "") << c.name;
    }
  }
  engineVariant = savedVariant;
  _ai_loglevel = 0;
  SetLogFolder("");
}

struct SiegeMeansCase {
  const char* name;
  std::vector<const char*> units;  // of the Horse Division, at (4, 4)
  bool travel;                     // the horse in travel formation (as it starts)
  bool means;
  bool breachers;
};

// Only mounted cavalry without breachers or missile troops lacks the means to besiege.
TEST_F(ArmyDistributionTest, OnlyMountedCavalryAloneLacksSiegeMeans) {
  const SiegeMeansCase cases[] = {
      {"no units", {}, true, true, false},
      {"mounted horse", {"1.3.1"}, true, false, false},
      {"dismounted horse", {"1.3.1"}, false, true, false},
      {"horse and sappers", {"1.3.1", "1.3.2"}, true, true, true},
      {"horse and archers", {"1.3.1", "1.3.3"}, true, true, false},
  };
  for (const SiegeMeansCase& c : cases) {
    GameBuilder cased;
    ArmyGame(cased);
    for (const char* unit : c.units) cased.Unit(unit, {4, 4});
    std::unique_ptr<DistributionProbe> probe = cased.Build<DistributionProbe>();
    for (auto* node = probe->unitStacks[4][4].Head(); node && !c.travel; node = node->next) {
      node->value.Clear(kTravel);
    }
    probe->turnState.side = 0;
    probe->SummarizeSide(0);
    const AiOrder order = probe->DefaultOrder(probe->orderOfBattle->FindByPath(army::kHorseDivision));
    bool breachers = true;
    EXPECT_EQ(probe->HasSiegeMeans(order, breachers), c.means) << c.name;
    EXPECT_EQ(breachers, c.breachers) << c.name;
  }
}

}  // namespace
