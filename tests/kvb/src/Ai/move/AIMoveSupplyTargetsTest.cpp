#include <gtest/gtest.h>

#include <memory>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/move/LeaderGame.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace corps;

constexpr HexCoor kSupplyWagonHex{2, 5};
constexpr HexCoor kSupplyEnemyHex{23, 0};

struct SupplyNeedCase {
  const char* what;
  const char* path;
  UnitSetup setup;
  bool needs;
};

// Foot and dismounted horse short of ammunition need a wagon; mounted horse, guns,
// throwing weapons, skirmishers, the routed and the enemy do not.
TEST_F(LeaderTest, AHexNeedsAmmunitionForItsSidesFormedShooters) {
  constexpr HexCoor kHere{6, 5};
  const SupplyNeedCase cases[] = {
      {"archers low on arrows", kArchers, {.state = kLowAmmo}, true},
      {"archers out of arrows", kArchers, {.state = kNoAmmo}, true},
      {"archers with arrows", kArchers, {}, false},
      {"skirmishing archers", kArchers, {.state = kLowAmmo | kSkirmish}, false},
      {"routed archers", kArchers, {.state = kLowAmmo | kRouted}, false},
      {"javelins thrown", kJavelinmen, {.state = kNoAmmo}, false},
      {"a mangonel", kMangonel, {.state = kNoAmmo}, false},
      {"mounted horse", kBorderHorse, {.state = kNoAmmo}, false},
      {"the enemy's militia", kMilitia, {.state = kNoAmmo}, false},
  };
  for (const SupplyNeedCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each).Unit(c.path, kHere, c.setup);
    std::unique_ptr<Control> g = each.Build();
    EXPECT_EQ(g->HexNeedsAmmunition(kHere.x, kHere.y, 0), c.needs);
  }
}

TEST_F(LeaderTest, DismountedHorseShortOfAmmunitionNeedsAWagon) {
  builder.Unit(kBorderHorse, kBody, {.state = kNoAmmo});
  Build();
  EXPECT_FALSE(game->HexNeedsAmmunition(kBody.x, kBody.y, 0));
  UnitAt(kBody).Clear(kTravel);
  EXPECT_TRUE(game->HexNeedsAmmunition(kBody.x, kBody.y, 0));
}

// The wagon makes for the nearest hex short of ammunition within 15 hexes, its own hex
// left out.
TEST_F(LeaderTest, AWagonFindsTheNearestUnitShortOfAmmunitionWithin15Hexes) {
  builder.Unit(kWagons, kSupplyWagonHex)
      .Unit(kArchers, kSupplyWagonHex, {.state = kNoAmmo})
      .Unit(kSpearmen, {9, 5}, {.state = kLowAmmo})
      .Unit(kJavelinmen, {6, 5}, {.state = kNoAmmo})
      .Unit(kLeySpearmen, {17, 5}, {.state = kLowAmmo})
      .Unit(kMilitia, kSupplyEnemyHex);
  Build();
  const HexCoor wagon = kSupplyWagonHex;
  EXPECT_EQ(game->FindAmmunitionNeed(wagon.x, wagon.y), HexCoor(9, 5)) << "the javelinmen cannot be refilled";
  game->unitStacks[9][5].Clear();
  ASSERT_EQ(HexDistance(wagon.x, wagon.y, 17, 5), 15);
  EXPECT_EQ(game->FindAmmunitionNeed(wagon.x, wagon.y), HexCoor(17, 5));
  // One hex farther is out of reach.
  const MapUnit far = UnitAt({17, 5});
  game->unitStacks[17][5].Clear();
  game->unitStacks[18][5].Append(far);
  EXPECT_EQ(game->FindAmmunitionNeed(wagon.x, wagon.y), HexCoor());
}

// Equally near hexes are chosen between by the game's seeded draw: the same game and scan
// hex give the same hex, and each of them can be the one.
TEST_F(LeaderTest, AWagonChoosesBetweenEquallyNearNeedsByTheSeededDraw) {
  constexpr HexCoor kLeft{0, 5};
  constexpr HexCoor kRight{4, 5};
  builder.Unit(kWagons, kSupplyWagonHex)
      .Unit(kSpearmen, kLeft, {.state = kLowAmmo})
      .Unit(kArchers, kRight, {.state = kLowAmmo})
      .Unit(kMilitia, kSupplyEnemyHex);
  Build();
  bool leftSeen = false;
  bool rightSeen = false;
  for (int scan = 0; scan < 12; ++scan) {
    game->scanHex = HexCoor(scan, 1);
    const HexCoor chosen = game->FindAmmunitionNeed(kSupplyWagonHex.x, kSupplyWagonHex.y);
    EXPECT_EQ(game->FindAmmunitionNeed(kSupplyWagonHex.x, kSupplyWagonHex.y), chosen);
    leftSeen = leftSeen || chosen == kLeft;
    rightSeen = rightSeen || chosen == kRight;
    EXPECT_TRUE(chosen == kLeft || chosen == kRight);
  }
  EXPECT_TRUE(leftSeen && rightSeen);
}

// Units that fire at a distance and can be refilled: not guns, not throwing weapons, not
// leaders or wagons, and only of the organisation or below it.
TEST_F(LeaderTest, AHexHasARangedUnitOfTheOrganization) {
  const OrganizationUnitCase cases[] = {
      {"its archers", kArchers, {}, kFirstBrigade, true},
      {"its archers, for the corps", kArchers, {}, kCorps, true},
      {"its skirmishing archers", kArchers, {.state = kSkirmish}, kFirstBrigade, true},
      {"its spearmen", kSpearmen, {}, kFirstBrigade, false},
      {"its javelinmen", kJavelinmen, {}, kFirstBrigade, false},
      {"a mangonel", kMangonel, {}, kGunBrigade, false},
      {"another brigade's archers", kArchers, {}, kLightBrigade, false},
  };
  for (const OrganizationUnitCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder each;
    CorpsGame(each).Unit(c.path, kBody, c.setup);
    std::unique_ptr<Control> g = each.Build();
    EXPECT_EQ(g->HexHasRangedUnitOf(kBody.x, kBody.y, g->orderOfBattle->FindByPath(c.organization)), c.answer);
  }
}

// Sir Brand commands 6 hexes: his archers 6 hexes off count, 7 hexes off they do not.
TEST_F(LeaderTest, ACommanderFeedsRangedUnitsWithinHisCommandRange) {
  constexpr HexCoor kLeader{8, 0};
  builder.Unit(kHolt, kLeader).Unit(kArchers, {8, 7}).Unit(kMilitia, kSupplyEnemyHex);
  Build();
  const UnitNode* holt = NodeAt(kLeader);
  EXPECT_FALSE(game->RangedUnitInCommandRange(kLeader.x, kLeader.y, holt));
  EXPECT_TRUE(game->RangedUnitInCommandRange(kLeader.x, kLeader.y + 1, holt));
  game->turnState.side = 1;
  EXPECT_FALSE(game->RangedUnitInCommandRange(kLeader.x, kLeader.y + 1, holt)) << "only the phasing side's hexes";
}

}  // namespace
