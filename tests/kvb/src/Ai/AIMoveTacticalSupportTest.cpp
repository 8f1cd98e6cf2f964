// Tests of the tactical actions of support units: supply wagons making for the units they
// feed or pulling back from danger, and the step off a road.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/LeaderGame.h"
#include "tests/kvb/src/Ai/TacticalGame.h"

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

// Spearmen step off the road to a neighbour without one that is no nearer the enemy; the
// choice among such neighbours is the same on the same scan.
TEST_F(TacticalTest, FootStepsOffTheRoadNoNearerTheEnemy) {
  builder.Unit(oob::kSpearmen, kRoadHex).Unit(oob::kMilitia, {4, 1});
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

}  // namespace
}  // namespace tactical
