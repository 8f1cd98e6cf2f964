/*
 * Runs the isolation phase on small maps where water, enemy units or enemy zones of control cut a
 * pocket hex off from supply. A test places its units with the builder, builds the game and then
 * floods the hexes around the pocket, since the flooding writes to the built grid. The phase
 * yields a report text, the units' isolation flags and a list of changed hexes, and it also
 * restores ammunition to guns that are connected.
 */
#include "kvb/src/rules/Isolation.h"

#include <gtest/gtest.h>

#include <string>

#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/rules/PhaseStepFixture.h"

namespace {

using namespace corps;

constexpr HexCoor kPocket{5, 5};

class IsolationTest : public PhaseStepTest {
protected:
  // The pocket's six neighbours become open water, all but the one in the gap direction.
  void FloodAroundPocket(HexDirection gap = HexDirection::None) {
    // The default gap, None, matches no direction of the loop, so the whole ring is flooded. A
    // neighbour off the map is skipped.
    for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
      HexCoor neighbor;
      if (direction == gap || !game->grid.Neighbor(direction, kPocket.x, kPocket.y, neighbor)) continue;
      game->grid.Cell(neighbor.x, neighbor.y).terrain = TerrainType::Water;
    }
  }
  HexCoor Beside(HexDirection direction) const {
    HexCoor neighbor;
    game->grid.Neighbor(direction, kPocket.x, kPocket.y, neighbor);
    return neighbor;
  }
  CharString IsolationPhase(int side = 0) {
    CharString report;
    game->IsolationPhase(report, side, changed);
    return report;
  }
};

TEST_F(IsolationTest, AUnitCutOffByWaterIsIsolatedAndListed) {
  builder.Unit(kSpearmen, kPocket).Unit(kArchers, {0, 3});
  Build();
  FloodAroundPocket();
  EXPECT_EQ(IsolationPhase(), CharString("***** The following units are isolated *****\n"
                                         "Tarrow Spearmen at (5, 5)\n"));
  EXPECT_TRUE(UnitAt(kPocket).Has(kIsolated));
  // A unit on the map's edge stands on a source.
  EXPECT_FALSE(UnitAt({0, 3}).Has(kIsolated));
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.Head()->value, kPocket);

  // Unchanged a turn later: listed again, but no hex changed.
  changed.Clear();
  EXPECT_EQ(IsolationPhase(), CharString("***** The following units are isolated *****\n"
                                         "Tarrow Spearmen at (5, 5)\n"));
  EXPECT_TRUE(changed.IsEmpty());
}

TEST_F(IsolationTest, AGapConnectsThePocketUntilTheEnemyHoldsIt) {
  // The unit starts out isolated, so the phase has to clear the flag. That counts as a change,
  // which is why one hex is listed although the report is empty.
  builder.Unit(kSpearmen, kPocket, {HexDirection::Up, 0, kIsolated});
  Build();
  FloodAroundPocket(HexDirection::Up);
  EXPECT_EQ(IsolationPhase(), CharString());
  EXPECT_FALSE(UnitAt(kPocket).Has(kIsolated));
  EXPECT_EQ(changed.Count(), 1);

  const HexCoor gap = Beside(HexDirection::Up);
  // The militia enters the built game's stack directly, because the first phase had to run with
  // the gap still empty.
  game->unitStacks[gap.x][gap.y].Append(MapUnit(game->orderOfBattle->FindByPath(kMilitia)));
  EXPECT_EQ(IsolationPhase(), CharString("***** The following units are isolated *****\n"
                                         "Tarrow Spearmen at (5, 5)\n"));
}

TEST_F(IsolationTest, AnEnemyZoneOfControlClosesTheGap) {
  builder.Unit(kSpearmen, kPocket).Unit(kMilitia, {5, 3}, {HexDirection::Down, 0, kBlock});
  Build();
  FloodAroundPocket(HexDirection::Up);
  // The militia stands two hexes above the pocket, not in the gap itself. Asserting the zone first
  // keeps a fault in the zone rules from looking like one in the isolation rules.
  ASSERT_TRUE(game->IsInEnemyZoc(Beside(HexDirection::Up).x, Beside(HexDirection::Up).y, 0));
  EXPECT_EQ(IsolationPhase(), CharString("***** The following units are isolated *****\n"
                                         "Tarrow Spearmen at (5, 5)\n"));
}

TEST_F(IsolationTest, UncrewedGunsShipsAndUnitsInUnbridgedWaterAreNeverIsolated) {
  builder.Unit(kMangonel, kPocket, {HexDirection::Up, 0, kUncrewed}).Unit(kSpearmen, {8, 5});
  Build();
  FloodAroundPocket();
  game->grid.Cell(8, 5).terrain = TerrainType::Water;
  EXPECT_EQ(IsolationPhase(), CharString());
}

TEST_F(IsolationTest, NineIsolatedUnitsAreNamedEightAndOthers) {
  // Nine is one more than the report names: eight lines, then the closing line for the rest.
  for (int i = 0; i < 9; ++i) builder.Unit(kArchers, kPocket);
  Build();
  FloodAroundPocket();
  std::string expected = "***** The following units are isolated *****\n";
  for (int i = 0; i < 8; ++i) expected += "Holt Archers at (5, 5)\n";
  expected += "and others...\n";
  EXPECT_EQ(IsolationPhase(), CharString(expected.c_str()));
}

TEST_F(IsolationTest, ConnectedGunsRegainAmmunitionWhileTheirNationHasSome) {
  builder.Unit(kMangonel, {3, 3}, {HexDirection::Up, 0, kNoAmmo})
      .Unit(kMangonel, {3, 4}, {HexDirection::Up, 0, kLowAmmo})
      .Unit(kFirepots, {3, 5}, {HexDirection::Up, 0, kNoAmmo})
      .Unit(kMangonel, kPocket, {HexDirection::Up, 0, kNoAmmo});
  Build();
  FloodAroundPocket();
  game->supplyPoints[NationOf(kMangonel)] = 10;
  IsolationPhase();
  // One phase restores one step: a gun without ammunition rises to low, and a gun that was low
  // becomes fully supplied.
  EXPECT_EQ(UnitAt({3, 3}).state & (kNoAmmo | kLowAmmo), kLowAmmo);
  EXPECT_EQ(UnitAt({3, 4}).state & (kNoAmmo | kLowAmmo), 0u);
  EXPECT_TRUE(UnitAt({3, 5}).Has(kNoAmmo));  // a single-use weapon
  EXPECT_TRUE(UnitAt(kPocket).Has(kNoAmmo));  // isolated

  // The gun at (3, 3) is still low and connected, so only the missing supply points keep it from
  // rising another step.
  game->supplyPoints[NationOf(kMangonel)] = 0;
  IsolationPhase();
  EXPECT_EQ(UnitAt({3, 3}).state & (kNoAmmo | kLowAmmo), kLowAmmo);
}

}  // namespace
