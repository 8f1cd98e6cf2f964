#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/move/AiTestOrders.h"
#include "tests/kvb/src/Ai/move/LeaderGame.h"
#include "tests/support/GameBuilder.h"

namespace line {

using namespace corps;

// Where the line's tests put the unit asked about, and the enemy.
inline constexpr HexCoor kLineHere{6, 6};
inline constexpr HexCoor kLineEnemyAbove{10, 0};  // straight above the spreading line's target

// The corps game; each test places its units, the first side moves.
class LineTest : public ::testing::Test {
protected:
  LineTest() { CorpsGame(builder); }

  void Build() {
    game = builder.Build();
    PrepareCorpsTurn(*game);
  }
  MapUnit& UnitAt(HexCoor hex, int position = 1) { return game->unitStacks[hex.x][hex.y].At(position)->value; }
  const Item* ItemAt(const char* path) const { return game->orderOfBattle->FindByPath(path); }
  std::string Text() const { return game->moveState.stepText.str(); }

  GameBuilder builder;
  std::unique_ptr<Control> game;
};

// The band lies six hexes inside the order's nearest and farthest enemy distances; without a
// measured unit it reaches from 1 to the area's distance cap.
TEST_F(LineTest, TheDistanceBandLiesSixHexesInsideTheOrdersEnemyDistances) {
  builder.Unit(kMilitia, kEnemyFar);
  Build();
  struct BandCase {
    const char* what;
    int nearest;
    int farthest;
    int low;
    int high;
  };
  const BandCase cases[] = {
      {"no unit measured", INT_MAX, INT_MIN, 1, 10},
      {"a spread line", 5, 9, 3, 11},
      {"all at one distance", 7, 7, 1, 13},
      {"a line spread wider than the band, swapped", 2, 20, 8, 14},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.what);
    game->areaNearestEnemy = c.nearest;
    game->areaFarthestEnemy = c.farthest;
    int low = 0;
    int high = 0;
    game->LineDistanceBand(kLineHere, low, high);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
  }
}

struct TargetCase {
  const char* what;
  std::function<void(GameBuilder&)> arrange;
  const char* unit;  // stands in the scan hex
  HexCoor hex;
  int sidestepState;
  bool ok;
  bool organisationsApart = false;  // the optional rule "Mixed Organization Penalty"
};

// What a unit refuses as its line target, and the scan hex it may always keep.
TEST_F(LineTest, ALineTargetIsRefusedForItsGroundItsNeighboursAndItsCrowd) {
  constexpr HexCoor kNext{7, 6};
  const auto terrain = [](HexCoor hex, TerrainType type) {
    return [=](GameBuilder& b) { b.Terrain(hex, type); };
  };
  const TargetCase cases[] = {
      {"open ground", [](GameBuilder&) {}, kSpearmen, kNext, 0, true},
      {"water for a land unit", terrain(kNext, TerrainType::Water), kSpearmen, kNext, 0, false},
      {"forest for a formed unit", terrain(kNext, TerrainType::Forest), kSpearmen, kNext, 0, false},
      {"forest for mounted cavalry", terrain(kNext, TerrainType::Forest), kBorderHorse, kNext, 0, false},
      {"a chateau for cavalry", terrain(kNext, TerrainType::Chateau), kBorderHorse, kNext, 0, false},
      {"its own forest hex while the line does not sidestep", terrain(kLineHere, TerrainType::Forest), kSpearmen,
       kLineHere, 0, true},
      {"its own forest hex while the line sidesteps", terrain(kLineHere, TerrainType::Forest), kSpearmen, kLineHere,
       1, false},
      {"a formed unit of another brigade", [](GameBuilder& b) { b.Unit(kLeySpearmen, {7, 6}); }, kSpearmen, kNext, 0,
       true},
      {"a formed unit of another brigade, organisations kept apart",
       [](GameBuilder& b) { b.Unit(kLeySpearmen, {7, 6}); }, kSpearmen, kNext, 0, false, true},
      {"a stack too full for the unit", [](GameBuilder& b) { b.Unit(kJavelinmen, {7, 6}, {.strength = 1500}); },
       kSpearmen, kNext, 0, false},
      {"off the map", [](GameBuilder&) {}, kSpearmen, {-1, 6}, 0, false},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each);
    c.arrange(each);
    each.Unit(c.unit, kLineHere).Unit(kMilitia, kEnemyFar);
    std::unique_ptr<Control> g = each.Build();
    PrepareCorpsTurn(*g);
    g->scanHex = kLineHere;
    g->moveState.sidestepState = c.sidestepState;
    if (c.organisationsApart) g->ruleFlags.Set(OptionalRule::MixedOrganizationPenalty);
    EXPECT_EQ(g->LineTargetOk(c.hex, g->unitStacks.At(kLineHere.x, kLineHere.y).Head()->value), c.ok);
  }
}

struct SpreadCase {
  const char* what;
  std::function<void(GameBuilder&)> arrange;
  HexCoor enemy;
  int scanDirection;
  HexCoor expected;
};

// The next unit of an arm takes the line's target when it may, else the first neighbour in
// the scan's directions that is no nearer to the enemy and that it may take.
TEST_F(LineTest, TheNextUnitOfAnArmSpreadsBesideARefusedTarget) {
  constexpr HexCoor kBase{10, 6};
  const auto forest = [](std::vector<HexCoor> hexes) {
    return [=](GameBuilder& b) {
      for (const HexCoor hex : hexes) b.Terrain(hex, TerrainType::Forest);
    };
  };
  HexCoor downLeft;
  HexCoor down;
  HexCoor downRight;
  {
    GameBuilder probe;
    CorpsGame(probe);
    std::unique_ptr<Control> g = probe.Build();
    ASSERT_TRUE(g->grid.Neighbor(HexDirection::DownLeft, kBase.x, kBase.y, downLeft));
    ASSERT_TRUE(g->grid.Neighbor(HexDirection::Down, kBase.x, kBase.y, down));
    ASSERT_TRUE(g->grid.Neighbor(HexDirection::DownRight, kBase.x, kBase.y, downRight));
  }
  const SpreadCase cases[] = {
      {"the target itself", [](GameBuilder&) {}, kLineEnemyAbove, 0, kBase},
      {"down-left first on scan 0", forest({kBase}), kLineEnemyAbove, 0, downLeft},
      {"down-right first on scan 1", forest({kBase}), kLineEnemyAbove, 1, downRight},
      {"down when down-left is refused", forest({kBase, downLeft}), kLineEnemyAbove, 0, down},
      {"the target when every neighbour is refused", forest({kBase, downLeft, down, downRight}), kLineEnemyAbove, 0,
       kBase},
      {"down when down-left is nearer the enemy", forest({kBase}), {0, 11}, 0, down},
      {"the target standing in water", [=](GameBuilder& b) { b.Terrain(kBase, TerrainType::Water); },
       kLineEnemyAbove, 0, kBase},
  };
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each);
    c.arrange(each);
    each.Unit(kSpearmen, kLineHere).Unit(kMilitia, c.enemy);
    std::unique_ptr<Control> g = each.Build();
    PrepareCorpsTurn(*g);
    g->scanHex = kLineHere;
    g->scanDirection = c.scanDirection;
    g->moveState.targetHex = kBase;
    EXPECT_EQ(g->NextLineTarget(kBase, g->unitStacks.At(kLineHere.x, kLineHere.y).Head()->value), c.expected);
    EXPECT_EQ(g->moveState.sidestepState, 0) << "a line without a marked leader never sidesteps";
  }
}

// Once the marked leader's hex is a line target, the targets alternate between it and the
// advancing hex, unit after unit.
TEST_F(LineTest, ALineWithAMarkedLeaderAlternatesBetweenItsHexAndTheAdvance) {
  constexpr HexCoor kLeader{4, 6};
  constexpr HexCoor kAdvance{10, 6};
  builder.Unit(kSpearmen, kLineHere).Unit(kMilitia, kEnemyFar);
  Build();
  game->scanHex = kLineHere;
  game->moveState.sidestepState = 1;
  game->moveState.sidestepHex = kLeader;
  game->moveState.targetHex = kAdvance;
  const MapUnit& unit = UnitAt(kLineHere);
  std::vector<HexCoor> targets;
  std::vector<int> states;
  for (int i = 0; i < 4; ++i) {
    game->moveState.targetHex = game->NextLineTarget(game->moveState.targetHex, unit);
    targets.push_back(game->moveState.targetHex);
    states.push_back(game->moveState.sidestepState);
  }
  EXPECT_EQ(targets, (std::vector<HexCoor>{kLeader, kAdvance, kLeader, kAdvance}));
  EXPECT_EQ(states, (std::vector<int>{2, 1, 2, 1}));
}

struct RecallCase {
  const char* what;
  int movementUsed;  // of the detachment
  bool onlyMoved;
  std::uint32_t parentState;
  HexCoor enemy;
  bool recalled;
};

// A detachment rejoins its parent in the hex when the parent is in good order, thin enough
// for a line and near the enemy's formed units; moved or unmoved detachments as asked.
TEST_F(LineTest, SkirmishersRejoinAParentThatNeedsThem) {
  constexpr HexCoor kNearEnemy{6, 4};  // two hexes: within half the archers' reach and one
  const RecallCase cases[] = {
      {"an unmoved detachment", 0, false, 0, kNearEnemy, true},
      {"an unmoved detachment when moved ones are asked", 0, true, 0, kNearEnemy, false},
      {"a moved detachment when moved ones are asked", 2, true, 0, kNearEnemy, true},
      {"a moved detachment when unmoved ones are asked", 2, false, 0, kNearEnemy, false},
      {"a disordered parent", 0, false, kDisordered, kNearEnemy, false},
      {"the enemy beyond the parent's reach", 0, false, 0, {6, 1}, false},
  };
  for (const RecallCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each);
    each.Parameters([](PdtTable& t) {
          t.extendedLine.twoLineInfantry = t.extendedLine.threeLineInfantry = t.extendedLine.fourLineInfantry = 200;
        })
        .Unit(kArchers, kLineHere, {.strength = 150, .state = c.parentState})
        .Unit(kArchers, kLineHere, {.strength = 50, .state = kSkirmish})
        .Unit(kMilitia, c.enemy, {.facing = HexDirection::Down});
    std::unique_ptr<Control> g = each.Build();
    PrepareCorpsTurn(*g);
    g->unitStacks[kLineHere.x][kLineHere.y].At(2)->value.movementUsed = c.movementUsed;
    LinkedList<HexCoor> moved;
    EXPECT_EQ(g->RecallSkirmishers(kLineHere.x, kLineHere.y, c.onlyMoved, moved), c.recalled);
    const UnitStack& stack = g->unitStacks.At(kLineHere.x, kLineHere.y);
    if (c.recalled) {
      EXPECT_EQ(g->moveState.stepText.str(), "Recalling skirmishers at (6, 6)\n    Holt Archers");
      EXPECT_EQ(Hexes(moved), std::vector<HexCoor>{kLineHere});
      ASSERT_EQ(stack.Count(), 1);
      EXPECT_EQ(stack.Head()->value.strength, 200);
    } else {
      EXPECT_TRUE(moved.IsEmpty());
      EXPECT_EQ(stack.Count(), 2);
    }
  }
}

// The first brigade in line advances on the enemy unit by unit: the band of its order is
// 3 to 11 hexes (its units stand 9 and 5 hexes off), so each stops 3 hexes from the enemy.
TEST_F(LineTest, ALineAdvancesToItsStandOffDistance) {
  constexpr HexCoor kEnemy{16, 6};
  constexpr HexCoor kGoal{15, 6};
  constexpr HexCoor kSpearmenStart{7, 4};
  constexpr HexCoor kJavelinStart{11, 8};
  builder.Unit(kSpearmen, kSpearmenStart)
      .Unit(kJavelinmen, kJavelinStart)
      .Unit(kMilitia, kEnemy, {.facing = HexDirection::UpLeft});
  Build();
  ASSERT_EQ(game->EnemyDistance(kSpearmenStart.x, kSpearmenStart.y), 9);
  ASSERT_EQ(game->EnemyDistance(kJavelinStart.x, kJavelinStart.y), 5);
  AiOrder& order = StartAttackOrder(*game, kFirstBrigade, kGoal);
  int low = 0;
  int high = 0;
  game->LineDistanceBand(kGoal, low, high);
  EXPECT_EQ(low, 3);
  EXPECT_EQ(high, 11);

  std::vector<std::vector<HexCoor>> moves;
  std::vector<std::string> texts;
  for (int call = 0; call < 4; ++call) {
    LinkedList<HexCoor> moved;
    if (!game->LineMove(order, moved)) break;
    moves.push_back(Hexes(moved));
    texts.push_back(Text());
  }
  EXPECT_EQ(moves, (std::vector<std::vector<HexCoor>>{
                       {{7, 4}, {8, 3}, {9, 4}, {10, 4}, {11, 5}, {12, 5}, {13, 6}},
                       {{11, 8}, {11, 7}, {12, 6}, {13, 6}},
                   }));
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Moving units at (7, 4)\n    Tarrow Spearmen,\n to hex at (13, 6) ",
                       "Moving units at (11, 8)\n    Holt Javelinmen,\n to hex at (13, 6) ",
                   }));
  const HexCoor spearmen = HexOfItem(*game, kSpearmen);
  const HexCoor javelinmen = HexOfItem(*game, kJavelinmen);
  EXPECT_EQ(game->EnemyDistance(spearmen.x, spearmen.y), 3);
  EXPECT_EQ(game->EnemyDistance(javelinmen.x, javelinmen.y), 3);
}

struct StandOffCase {
  const char* what;
  UnitSetup javelinmen;
  bool loneUnitOrder;
  int enemyDistance;  // where the javelinmen stop
};

// How close a unit of the line comes: the band's low end, 1 on its lone-unit order, 4 in
// travel formation on open ground.
TEST_F(LineTest, TheStandOffDecidesHowCloseAUnitComes) {
  constexpr HexCoor kEnemy{16, 6};
  constexpr HexCoor kSpearmenStart{7, 4};
  constexpr HexCoor kJavelinStart{11, 8};
  const StandOffCase cases[] = {
      {"a unit of the line", {}, false, 3},
      {"a unit on its lone-unit order", {}, true, 1},
      {"a unit in travel formation", {.state = kTravel}, false, 4},
  };
  for (const StandOffCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each);
    each.Unit(kSpearmen, kSpearmenStart).Unit(kJavelinmen, kJavelinStart, c.javelinmen).Unit(kMilitia, kEnemy);
    std::unique_ptr<Control> g = each.Build();
    PrepareCorpsTurn(*g);
    AiOrder& order = StartAttackOrder(*g, kFirstBrigade, {15, 6});
    g->moveState.loneUnitOrder = c.loneUnitOrder;
    g->scanHex = kJavelinStart;
    LinkedList<HexCoor> moved;
    bool stop = false;
    ASSERT_TRUE(g->LineMoveUnit(g->unitStacks[kJavelinStart.x][kJavelinStart.y].Head(), order, moved, stop));
    ASSERT_FALSE(moved.IsEmpty());
    const HexCoor end = Hexes(moved).back();
    EXPECT_EQ(g->EnemyDistance(end.x, end.y), c.enemyDistance);
  }
}

}  // namespace line
