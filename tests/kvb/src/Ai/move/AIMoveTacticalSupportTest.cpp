// Tests of the tactical actions of support units: supply wagons making for the units they
// feed or pulling back from danger, and the step off a road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Ai/move/LeaderGame.h"
#include "tests/kvb/src/Ai/move/TacticalGame.h"

namespace {

using namespace corps;

constexpr HexCoor kWagonHex{2, 5};
constexpr HexCoor kShortHex{17, 5};

class WagonTest : public LeaderTest {
protected:
  bool Wagon(HexCoor hex) {
    moved.Clear();
    game->scanHex = hex;
    return game->WagonMove(NodeAt(hex), moved);
  }
  std::vector<HexCoor> Moved() const { return {moved.begin(), moved.end()}; }

  LinkedList<HexCoor> moved;
};

// The wagon makes for the archers out of arrows 15 hexes off, as far as it can go.
TEST_F(WagonTest, AWagonMakesForTheUnitShortOfAmmunition) {
  builder.Unit(kWagons, kWagonHex).Unit(kArchers, kShortHex, {.state = kNoAmmo}).Unit(kMilitia, kEnemyFar);
  Build();
  ASSERT_TRUE(Wagon(kWagonHex));
  const std::vector<HexCoor> expected = {kWagonHex, {3, 5}, {4, 4}, {5, 4}, {6, 3}};
  EXPECT_EQ(Moved(), expected);
  EXPECT_EQ(game->moveState.stepText.str(), "Moving units at (2, 5)\n    Tarrow Wagons,\n to hex at (6, 3) ");
  const HexCoor end = Moved().back();
  EXPECT_EQ(StackPaths(*game, end), std::vector<std::string>{kWagons});
  EXPECT_LT(HexDistance(end.x, end.y, kShortHex.x, kShortHex.y), HexDistance(kWagonHex.x, kWagonHex.y, kShortHex.x, kShortHex.y));
}

// Within the stand-off distance of its target the wagon stays.
TEST_F(WagonTest, AWagonCloseEnoughToItsTargetStays) {
  builder.Unit(kWagons, kWagonHex).Unit(kArchers, {6, 5}, {.state = kNoAmmo}).Unit(kMilitia, kEnemyFar);
  Build();
  EXPECT_FALSE(Wagon(kWagonHex));
  EXPECT_TRUE(Moved().empty());
  EXPECT_EQ(StackPaths(*game, kWagonHex), std::vector<std::string>{kWagons});
}

// Called again each phase, the wagon goes on until it stands off the archers out of arrows,
// and there it stays.
TEST_F(WagonTest, AWagonReachesTheUnitShortOfAmmunitionOverSeveralPhases) {
  builder.Unit(kWagons, kWagonHex).Unit(kArchers, kShortHex, {.state = kNoAmmo}).Unit(kMilitia, kEnemyFar);
  Build();
  const int standOff = game->parameters[kAiWagonStandOff];
  HexCoor wagon = kWagonHex;
  std::vector<int> distances;
  for (int phase = 0; phase < 10 && Wagon(wagon); ++phase) {
    wagon = Moved().back();
    distances.push_back(HexDistance(wagon.x, wagon.y, kShortHex.x, kShortHex.y));
    game->unitStacks[wagon.x][wagon.y].Head()->value.movementUsed = 0;
  }
  ASSERT_GE(distances.size(), 2U) << "more than one phase's march";
  EXPECT_EQ(std::adjacent_find(distances.begin(), distances.end(), std::less_equal<>()), distances.end())
      << "nearer each phase";
  EXPECT_LE(distances.back(), standOff);
  EXPECT_FALSE(Wagon(wagon)) << "close enough";
  EXPECT_EQ(StackPaths(*game, wagon), std::vector<std::string>{kWagons});
}

}  // namespace

namespace tactical {
namespace {

constexpr HexCoor kRoadHex{4, 6};

// A road runs Up and Down through the hex.
void RoadThrough(Control& game, HexCoor hex) {
  for (const HexDirection side : {HexDirection::Up, HexDirection::Down}) {
    HexCoor n;
    ASSERT_TRUE(game.grid.Neighbor(side, hex.x, hex.y, n));
    game.grid.Cell(hex.x, hex.y).SetFeature(side, HexsideFeature::Road);
    game.grid.Cell(n.x, n.y).SetFeature(side.Opposite(), HexsideFeature::Road);
  }
}

// A wagon near its target stays on a road through open ground, and steps off one through
// forest, where it would block the way, whether or not columns are restricted to roads.
TEST_F(WagonTest, AWagonStepsOffARoadThroughRoughGround) {
  const struct {
    const char* what;
    TerrainType ground;
    bool columnRestriction;
    bool stepsOff;
  } cases[] = {
      {"open ground", TerrainType::Clear, false, false},
      {"forest", TerrainType::Forest, false, true},
      {"forest, columns restricted to roads", TerrainType::Forest, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    corps::CorpsGame(each);
    each.Unit(kWagons, kWagonHex).Unit(kArchers, {6, 5}, {.state = kNoAmmo}).Unit(kMilitia, kEnemyFar);
    game = each.Build();
    corps::PrepareCorpsTurn(*game);
    game->grid.Cell(kWagonHex.x, kWagonHex.y).terrain = c.ground;
    game->ruleFlags.Clear(OptionalRule::ColumnMovementRestriction);
    RoadThrough(*game, kWagonHex);
    if (c.columnRestriction) game->ruleFlags.Set(OptionalRule::ColumnMovementRestriction);
    EXPECT_EQ(Wagon(kWagonHex), c.stepsOff);
    EXPECT_EQ(StackPaths(*game, kWagonHex).empty(), c.stepsOff);
  }
}

// Spearmen step off the road to a neighbour without one that is no nearer the enemy; the
// choice among such neighbours is the same on the same scan.
TEST_F(TacticalTest, FootStepsOffTheRoadNoNearerTheEnemy) {
  builder.Unit(oob::kSpearmen, kRoadHex).Unit(oob::kMilitia, {4, 1});
  std::vector<HexCoor> choices;
  for (int attempt = 0; attempt < 2; ++attempt) {
    Build();
    RoadThrough(*game, kRoadHex);
    const int enemy = game->EnemyDistance(kRoadHex.x, kRoadHex.y);
    ASSERT_TRUE(Act(&AIMove::OffRoadStep, kRoadHex));
    ASSERT_EQ(Moved().size(), 2U);
    const HexCoor chosen = Moved().back();
    EXPECT_EQ(Moved().front(), kRoadHex);
    EXPECT_EQ(HexDistance(kRoadHex.x, kRoadHex.y, chosen.x, chosen.y), 1);
    EXPECT_FALSE(game->HexHasRoad(chosen.x, chosen.y));
    EXPECT_GE(game->EnemyDistance(chosen.x, chosen.y), enemy);
    EXPECT_EQ(StackPaths(*game, chosen), std::vector<std::string>{oob::kSpearmen});
    choices.push_back(chosen);
  }
  EXPECT_EQ(choices[0], choices[1]) << "the same choice in the same game at the same scan";
}

// A limbered mangonel climbs the one higher neighbour that is no farther from the enemy.
TEST_F(TacticalTest, GunsStepOffTheRoadOntoHigherGround) {
  builder.Unit(oob::kMangonel, kRoadHex, {.state = kTravel}).Unit(oob::kMilitia, {4, 1});
  Build();
  RoadThrough(*game, kRoadHex);
  const HexCoor height = Neighbour(kRoadHex, HexDirection::UpLeft);
  game->grid.Cell(height.x, height.y).level = 1;
  ASSERT_TRUE(Act(&AIMove::OffRoadStep, kRoadHex));
  EXPECT_EQ(Moved(), (std::vector<HexCoor>{kRoadHex, height}));
  EXPECT_EQ(Text(), "Moving units at (4, 6)\n    Tarrow Mangonel,\n to hex" + HexLocationText(height.x, height.y).str() + " ");
}

// The pass clears the road only in a siege: formed foot with the enemy three hexes off and
// more steps off it; foot in column stays, and outside a siege nothing leaves the road.
TEST_F(TacticalTest, OnlyASiegeClearsTheRoad) {
  const struct {
    const char* what;
    bool siege;
    std::uint32_t state;
    bool steps;
  } cases[] = {
      {"formed foot in a siege", true, 0, true},
      {"foot in column in a siege", true, kTravel, false},
      {"formed foot outside a siege", false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    each.Parameters(LandCostsOne)
        .Parameters([&c](PdtTable& table) { table.siege.active = c.siege ? 1 : 0; })
        .Unit(oob::kSpearmen, kRoadHex, {.state = c.state})
        .Unit(oob::kMilitia, {4, 1});
    Start(each);
    RoadThrough(*game, kRoadHex);
    ASSERT_GE(game->EnemyDistance(kRoadHex.x, kRoadHex.y), 3);
    moved.Clear();
    game->scanHex = kRoadHex;
    EXPECT_EQ(game->ClearRoad(kRoadHex.x, kRoadHex.y, moved), c.steps);
    EXPECT_EQ(StackPaths(*game, kRoadHex),
              c.steps ? std::vector<std::string>{} : std::vector<std::string>{oob::kSpearmen});
    EXPECT_EQ(Moved().size(), c.steps ? 2U : 0U);
  }
}

}  // namespace
}  // namespace tactical
