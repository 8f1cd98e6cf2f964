/*
 * Runs the resupply phase on small maps and checks who gets ammunition, what the wagons pay for it
 * and which hexes are listed as changed. A test places its units with the builder, calls Build to
 * get the game, then runs ResupplyPhase and reads the unit states and wagon points left behind.
 * Placings must come before Build, as the game is made from them; the scale and the detour test's
 * enemies are put into the finished game instead.
 */
#include "kvb/src/rules/Supply.h"

#include <gtest/gtest.h>

#include <vector>

#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/rules/PhaseStepFixture.h"

namespace {

using namespace corps;

UnitSetup Short(std::uint32_t ammunition, int strength = 0) { return UnitSetup{HexDirection::Up, strength, ammunition}; }

class SupplyTest : public PhaseStepTest {
protected:
  CharString ResupplyPhase() {
    CharString report;
    game->ResupplyPhase(report, changed);
    return report;
  }
  // The answer -1 means no wagon is left in the hex, which keeps a used-up and removed wagon apart
  // from one still standing there with 0 points.
  int WagonPoints(HexCoor hex) {
    const UnitNode* wagon = game->FindNodeOfKind(hex.x, hex.y, ItemKind::Supply);
    return wagon ? wagon->value.strength : -1;
  }
  std::vector<HexCoor> Changed() const { return {changed.begin(), changed.end()}; }
};

TEST_F(SupplyTest, AUnitDrawsATenthOfItsStrengthRoundedUpFromAWagonOfItsHex) {
  // A tenth of 45 is 4.5, rounded up to 5, so that wagon goes from 30 to 25; a tenth of 40 is
  // exactly 4 and leaves 26.
  builder.Unit(kSpearmen, {2, 4}, Short(kLowAmmo, 45))
      .Unit(kWagons, {2, 4})
      .Unit(kArchers, {8, 4}, Short(kLowAmmo, 40))
      .Unit(kWagons, {8, 4});
  Build();
  EXPECT_EQ(ResupplyPhase(), CharString("***** 2 units resupplied out of 2 units checked *****\n"));
  EXPECT_FALSE(UnitAt({2, 4}).Has(kLowAmmo));
  EXPECT_EQ(WagonPoints({2, 4}), 25);
  EXPECT_EQ(WagonPoints({8, 4}), 26);
  // The source hex, then the unit's hex.
  EXPECT_EQ(Changed(), (std::vector<HexCoor>{{2, 4}, {2, 4}, {8, 4}, {8, 4}}));
}

TEST_F(SupplyTest, AWagonNearbyServesItsWholeNeedAndIsUsedUp) {
  builder.Unit(kSpearmen, {4, 4}, Short(kNoAmmo)).Unit(kWagons, {4, 6}, {HexDirection::Up, 2});
  Build();
  EXPECT_EQ(ResupplyPhase(), CharString("***** 1 units resupplied out of 1 units checked *****\n"));
  EXPECT_FALSE(UnitAt({4, 4}).Has(kNoAmmo));
  EXPECT_TRUE(game->unitStacks[4][6].IsEmpty());
  EXPECT_EQ(Changed(), (std::vector<HexCoor>{{4, 6}, {4, 4}}));
}

TEST_F(SupplyTest, AnEmptiedWagonOfTheHexServesItsUnitsUntilTheHexIsDone) {
  // The spearmen need 5 points, all the wagon has, yet the archers after them are still supplied.
  // The wagon leaves the stack afterwards, so two units remain.
  builder.Unit(kSpearmen, {4, 4}, Short(kLowAmmo, 50))
      .Unit(kArchers, {4, 4}, Short(kLowAmmo))
      .Unit(kWagons, {4, 4}, {HexDirection::Up, 5});
  Build();
  EXPECT_EQ(ResupplyPhase(), CharString("***** 2 units resupplied out of 2 units checked *****\n"));
  EXPECT_EQ(WagonPoints({4, 4}), -1);
  EXPECT_EQ(game->unitStacks[4][4].Count(), 2);
}

TEST_F(SupplyTest, RoutedUnitsAreCheckedButNotSuppliedAndSingleUseWeaponsAreLeftAlone) {
  builder.Unit(kSpearmen, {4, 4}, Short(kLowAmmo | kRouted))
      .Unit(kJavelins, {4, 4}, Short(kNoAmmo))
      .Unit(kWagons, {4, 4});
  Build();
  // The routed spearmen are the one unit checked; the javelins are out of ammunition too but do
  // not count at all.
  EXPECT_EQ(ResupplyPhase(), CharString("***** 0 units resupplied out of 1 units checked *****\n"));
  EXPECT_TRUE(UnitAt({4, 4}, 1).Has(kLowAmmo));
  EXPECT_TRUE(UnitAt({4, 4}, 2).Has(kNoAmmo));
  EXPECT_EQ(WagonPoints({4, 4}), 30);
}

TEST_F(SupplyTest, NoUnitShortOfAmmunitionLeavesNoReport) {
  builder.Unit(kSpearmen, {4, 4}).Unit(kWagons, {4, 5});
  Build();
  EXPECT_EQ(ResupplyPhase(), CharString());
}

TEST_F(SupplyTest, AWagonNextToTheEnemyCannotBeReached) {
  builder.Unit(kSpearmen, {4, 2}, Short(kLowAmmo)).Unit(kWagons, {4, 5}).Unit(kMilitia, {4, 6});
  Build();
  EXPECT_EQ(ResupplyPhase(), CharString("***** 0 units resupplied out of 1 units checked *****\n"));
  EXPECT_EQ(WagonPoints({4, 5}), 30);
}

// The unit at (4, 1) and the wagon at (4, 4) are 3 hexes apart. The search never passes a
// hex next to the enemy: an enemy beside that straight way sends it round to the west (4
// hexes); a second one there leaves only a way round to the east, 8 hexes long.
struct DetourCase {
  const char* name;
  std::vector<HexCoor> enemies;
  int scale;
  bool resupplied;
};

const DetourCase kDetourCases[] = {
    {"round an enemy beside the way", {{5, 3}}, 0, true},
    {"hemmed in on both sides", {{5, 3}, {2, 3}}, 0, false},
    {"hemmed in, on the small scale", {{5, 3}, {2, 3}}, 1, true},
};

TEST_F(SupplyTest, TheSearchGoesRoundHexesNextToTheEnemyWithinItsRings) {
  builder.Unit(kSpearmen, {4, 1}, Short(kLowAmmo)).Unit(kWagons, {4, 4});
  for (const DetourCase& test : kDetourCases) {
    SCOPED_TRACE(test.name);
    // Building again for each case drops the last one's enemies and resupplied unit. The enemies
    // go into the game and not into the builder, where they would pile up.
    Build();
    game->scaleSwitch = test.scale;
    for (const HexCoor enemy : test.enemies) {
      game->unitStacks[enemy.x][enemy.y].Append(MapUnit(game->orderOfBattle->FindByPath(kMilitia)));
    }
    ResupplyPhase();
    EXPECT_EQ(UnitAt({4, 1}).Has(kLowAmmo), !test.resupplied);
  }
}

TEST_F(SupplyTest, TheSearchReachesEightHexesOnTheSmallScaleAndFiveOtherwise) {
  // Six hexes apart: more than five, so the first phase leaves the unit short, but within eight,
  // so the second phase on the same game supplies it.
  builder.Unit(kSpearmen, {4, 1}, Short(kLowAmmo)).Unit(kWagons, {4, 7});
  Build();
  EXPECT_EQ(ResupplyPhase(), CharString("***** 0 units resupplied out of 1 units checked *****\n"));
  game->scaleSwitch = 1;
  EXPECT_EQ(ResupplyPhase(), CharString("***** 1 units resupplied out of 1 units checked *****\n"));
}

}  // namespace
