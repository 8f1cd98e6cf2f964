#pragma once

#include <sstream>
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/oob/Item.h"

// Every hex with units and how many, one "x y count" a line: what the computers of a
// network battle must agree on.
inline std::string UnitsOnMap(const Control& game) {
  std::ostringstream out;
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      const int count = game.unitStacks.At(x, y).Count();
      if (count > 0) out << x << ' ' << y << ' ' << count << '\n';
    }
  }
  return out.str();
}

// The units of the hex, top first, one "name strength fatigue state state2" a line: what a
// fire or a melee changes.
inline std::string UnitsInHex(const Control& game, HexCoor hex) {
  std::ostringstream out;
  for (const MapUnit& unit : game.unitStacks.At(hex.x, hex.y)) {
    out << (unit.item ? unit.item->Name().str() : std::string("?")) << ' ' << unit.strength << ' ' << unit.fatigue
        << ' ' << unit.state << ' ' << unit.state2 << '\n';
  }
  return out.str();
}

// A stack of the phasing side with an empty hex of open ground below it; false when none has.
inline bool FindStackWithRoomBelow(const Control& game, HexCoor& found) {
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y + 1 < game.grid.Height(); ++y) {
      if (game.unitStacks.At(x, y).IsEmpty() || game.HexSide(x, y, 0) != game.turnState.side) continue;
      if (!game.unitStacks.At(x, y + 1).IsEmpty() || game.grid.Cell(x, y + 1).terrain != TerrainType::Clear) continue;
      found = {x, y};
      return true;
    }
  }
  return false;
}
