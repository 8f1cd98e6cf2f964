#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "tests/support/DemoGame.h"
#include "tests/support/TitleScope.h"

namespace {

using Change = std::function<void(Control&)>;

// Moves the first unit of a hex into another hex.
Change MoveFirstUnit(HexCoor from, HexCoor to) {
  return [=](Control& game) {
    auto* node = game.unitStacks[from.x][from.y].Head();
    ASSERT_NE(node, nullptr);
    const MapUnit unit = node->value;
    game.unitStacks[from.x][from.y].Remove(node);
    game.unitStacks[to.x][to.y].Append(unit);
  };
}

// Moves every unit of a hex into another hex.
Change MoveAllUnits(HexCoor from, HexCoor to) {
  return [=](Control& game) {
    while (!game.unitStacks[from.x][from.y].IsEmpty()) MoveFirstUnit(from, to)(game);
  };
}

Change SetHour(int hour) {
  return [=](Control& game) { game.turnState.date.hour = hour; };
}

std::unique_ptr<Control> Opened() {
  std::unique_ptr<Control> game = OpenDemoGame(FWN_GAME_HOME, "Veldmark.scn");
  EXPECT_NE(game, nullptr);
  return game;
}

// A rebuild for the side, from release marks cleared: a mark stays on a unit from one
// rebuild to the next, and only this rebuild's marks are compared.
void Rebuild(Control& game, int side) {
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      for (auto* node = game.unitStacks[x][y].Head(); node; node = node->next) node->value.Clear(kAwaitingRelease);
    }
  }
  game.turnState.side = side;
  game.RecomputeSpotting();
}

// A rebuild that finds sight lines of earlier rebuilds gives what a game that never drew a
// line gives, through moves into and out of the lines and a change of the light, for
// both sides: the spotted grids and the release marks of fixed units alike.
TEST(SpottingRebuildTest, RememberedLinesGiveTheGridsOfAFreshRebuild) {
  const TitleScope title;
  const std::vector<Change> changes = {SetHour(12), MoveFirstUnit({16, 22}, {20, 21}), MoveFirstUnit({38, 22}, {30, 21}),
                                       SetHour(19), MoveFirstUnit({37, 21}, {25, 19}), SetHour(10),
                                       MoveAllUnits({17, 16}, {0, 0}), MoveAllUnits({30, 18}, {59, 0}),
                                       MoveAllUnits({16, 18}, {28, 18})};
  std::unique_ptr<Control> remembering = Opened();
  ASSERT_NE(remembering, nullptr);
  for (std::size_t step = 0; step < changes.size(); ++step) {
    SCOPED_TRACE(step);
    changes[step](*remembering);
    std::unique_ptr<Control> fresh = Opened();
    for (std::size_t i = 0; i <= step; ++i) changes[i](*fresh);
    for (int side = 0; side < 2; ++side) {
      Rebuild(*remembering, side);
      Rebuild(*fresh, side);
      for (int x = 0; x < fresh->grid.Width(); ++x) {
        for (int y = 0; y < fresh->grid.Height(); ++y) {
          ASSERT_EQ(remembering->spotted[0][x][y], fresh->spotted[0][x][y]) << side << ": " << x << ", " << y;
          ASSERT_EQ(remembering->spotted[1][x][y], fresh->spotted[1][x][y]) << side << ": " << x << ", " << y;
          auto* mine = remembering->unitStacks[x][y].Head();
          for (auto* theirs = fresh->unitStacks[x][y].Head(); theirs; theirs = theirs->next, mine = mine->next) {
            ASSERT_NE(mine, nullptr);
            ASSERT_EQ(mine->value.state, theirs->value.state) << x << ", " << y;
          }
        }
      }
    }
  }
}

}  // namespace
