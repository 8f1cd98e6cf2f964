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
  const std::vector<HexCoor> expected = {};
  EXPECT_EQ(Moved(), expected);
  EXPECT_EQ(game->moveState.stepText.str(), "");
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

// A wagon with the enemy within the base range (2), or within 5 once it has been engaged,
// and no fighting strength with it pulls back; otherwise it heads for the archers beyond the
// enemy and, closing in on the enemy at its first step, stays.
TEST_F(WagonTest, AWagonInDangerWithdrawsInsteadOfMovingToItsTarget) {
  constexpr HexCoor kWagon{12, 8};
  constexpr HexCoor kArchersBeyond{12, 0};
  const struct {
    const char* what;
    HexCoor enemy;
    std::uint32_t state;
    bool withdraws;
  } cases[] = {
      {"the enemy 2 hexes off", {12, 6}, 0, true},
      {"engaged, the enemy 4 hexes off", {12, 4}, kLossMark, true},
      {"the enemy 4 hexes off", {12, 4}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each)
        .Unit(kWagons, kWagon, {.state = c.state})
        .Unit(kArchers, kArchersBeyond, {.state = kNoAmmo})
        .Unit(kMilitia, c.enemy);
    game = each.Build();
    PrepareCorpsTurn(*game);
    ASSERT_EQ(game->FindAmmunitionNeed(kWagon.x, kWagon.y), kArchersBeyond);
    const int before = game->EnemyDistance(kWagon.x, kWagon.y);
    EXPECT_EQ(Wagon(kWagon), c.withdraws);
    if (!c.withdraws) {
      EXPECT_EQ(StackPaths(*game, kWagon), std::vector<std::string>{kWagons});
      EXPECT_TRUE(Moved().empty());
      continue;
    }
    ASSERT_FALSE(Moved().empty());
    EXPECT_EQ(Moved().front(), kWagon);
    const HexCoor end = Moved().back();
    EXPECT_GT(game->EnemyDistance(end.x, end.y), before);
    EXPECT_EQ(StackPaths(*game, end), std::vector<std::string>{kWagons});
  }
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
  EXPECT_EQ(Text(), "Moving units at (4, 6)\n    Tarrow Mangonel,\n to hex at " + HexLocationText(height.x, height.y).str() + " ");
}

}  // namespace
}  // namespace tactical
