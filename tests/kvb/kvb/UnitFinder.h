#pragma once

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/oob/Item.h"

// Units of the demo games that the window tests give orders to.

// A hex of the phasing side whose top unit is infantry able to fire, with three empty
// hexes of open ground above it.
inline bool FindUnitWithRoomAbove(const Control& game, HexCoor& found) {
  for (int x = 1; x < game.grid.Width() - 1; ++x) {
    for (int y = 4; y < game.grid.Height() - 1; ++y) {
      const UnitStack& stack = game.unitStacks.At(x, y);
      if (stack.IsEmpty() || game.HexSide(x, y, 0) != game.turnState.side) continue;
      const MapUnit& top = stack.Head()->value;
      if (top.IsLeader() || top.item == nullptr || top.item->Arm() != kArmInfantry) continue;
      if (!game.IsFireCapable(top, x, y)) continue;
      bool roomAbove = true;
      for (int up = 1; up <= 3; ++up) {
        const TerrainType terrain = game.grid.Cell(x, y - up).terrain;
        const bool open = up == 1 ? terrain == TerrainType::Clear
                                  : terrain != TerrainType::Blocked && !game.grid.Cell(x, y - up).IsWater();
        roomAbove = roomAbove && open && game.unitStacks.At(x, y - up).IsEmpty();
      }
      if (!roomAbove) continue;
      found = {x, y};
      return true;
    }
  }
  return false;
}

// The hex of the unit of the item, or (-1, -1) when it is on no hex.
inline HexCoor UnitHex(const Control& game, const Item* item) {
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      for (const MapUnit& unit : game.unitStacks.At(x, y)) {
        if (unit.item == item) return {x, y};
      }
    }
  }
  return {-1, -1};
}
