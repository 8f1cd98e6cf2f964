#pragma once

#include <optional>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/state/UnitTraits.h"

// A small fight the window tests lay out on a demo's map.

// The firer's hex and the target hex two hexes above it.
struct FireGround {
  HexCoor firer;
  HexCoor target;
};

// A hex with the two above it empty Clear ground on one level; with `apart`, the columns
// either side and a hex beyond each end too, so that nothing else of the demo stands next to
// the fight. None when the map has no such place.
inline std::optional<FireGround> FindFireGround(const Control& game, bool apart = true) {
  const HexGrid& grid = game.grid;
  const int margin = apart ? 1 : 0;
  for (int x = 2; x < grid.Width() - 2; x += 2) {
    for (int y = 4; y < grid.Height() - 2; ++y) {
      bool open = true;
      for (int dy = -2 - margin; dy <= margin && open; ++dy) {
        for (int dx = -margin; dx <= margin && open; ++dx) {
          const MapCell& cell = grid.Cell(x + dx, y + dy);
          open = cell.terrain == TerrainType::Clear && cell.level == grid.Cell(x, y).level &&
                 game.unitStacks.At(x + dx, y + dy).IsEmpty();
        }
      }
      if (open) return FireGround{{x, y}, {x, y - 2}};
    }
  }
  return std::nullopt;
}

// The first unit of the side, not a leader, that the test accepts, anywhere on the map.
template <class Accept>
const MapUnit* FindSideUnit(const Control& game, int side, Accept accept) {
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      for (const MapUnit& unit : game.unitStacks.At(x, y)) {
        if (unit.item && !unit.IsLeader() && UnitSide(unit) == side && accept(unit)) return &unit;
      }
    }
  }
  return nullptr;
}

// Takes the unit off its hex and stands it in the hex facing Up, ready and with
// no move made; the unit itself, not a copy, so that a game sent whole carries the fight.
inline void MoveIntoFight(Control& game, const MapUnit& unit, HexCoor hex) {
  MapUnit placed = unit;
  placed.facing = DirectionSet(HexDirection::Up.Value());
  placed.state = 0;
  placed.movementUsed = 0;
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      UnitStack& stack = game.unitStacks[x][y];
      for (auto* node = stack.Head(); node != nullptr; node = node->next) {
        if (&node->value == &unit) {
          stack.Remove(node);
          game.unitStacks[hex.x][hex.y].Append(placed);
          return;
        }
      }
    }
  }
}
