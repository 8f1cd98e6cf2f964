/*
 * Compares the fire-target mark of two units, one off a ship's broadside and one ahead of it,
 * while the ship's hex is the firing hex.
 */
#include "kvb/src/view/units/OverlayMark.h"

#include <gtest/gtest.h>

#include "kvb/src/view/overlay/UnitOverlayState.h"
#include "tests/support/GameBuilder.h"

namespace {

// A ship bears only along its broadsides, whatever facing the planned fire names.
TEST(FireTargetShipTest, AShipInTheFiringHexNarrowsTheMarksToItsFireArc) {
  GameBuilder builder;
  const HexCoor ship{4, 4};
  HexCoor broadside = ship;
  HexCoor ahead = ship;
  {
    // Neighbor needs a built grid, so a throwaway game finds both hexes, each two steps from the
    // ship, before the real game is built with units on them.
    auto probe = builder.Build();
    for (int step = 0; step < 2; ++step) {
      ASSERT_TRUE(probe->grid.Neighbor(HexDirection::DownRight, broadside.x, broadside.y, broadside));
      ASSERT_TRUE(probe->grid.Neighbor(HexDirection::Down, ahead.x, ahead.y, ahead));
    }
  }
  builder.Unit(oob::kHeron, ship).Unit(oob::kSpearmen, broadside).Unit(oob::kArchers, ahead);
  auto game = builder.Build();
  game->turnState.side = 1;
  UnitOverlayState overlay;
  overlay.ShowFireTargets(3, ship, HexDirection::Down);
  const auto mark = [&](HexCoor hex) {
    // Index 1 matches the side set in turnState above.
    game->spotted[1][hex.x][hex.y] = 1;
    return OverlayMark(*game, overlay.Overlay(), *game->unitStacks[hex.x][hex.y].Head(), hex.x, hex.y);
  };
  EXPECT_EQ(mark(broadside), 1);
  EXPECT_EQ(mark(ahead), 0) << "ahead of the ship, though in the named sector";
}

}  // namespace
