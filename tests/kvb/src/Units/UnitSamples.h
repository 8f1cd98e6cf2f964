#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "tests/support/GameBuilder.h"

// A unit of the game's order of battle, off the map, with exactly the state bits given
// and the item's strength unless another is given.
inline MapUnit SampleUnit(const Forces& game, const std::string& path, std::uint32_t state = 0,
                          std::uint32_t state2 = 0, int strength = -1) {
  MapUnit unit;
  unit.item = game.orderOfBattle->FindByPath(path);
  unit.strength = strength < 0 ? unit.item->Strength() : strength;
  unit.state = state;
  unit.state2 = state2;
  return unit;
}

// Appends the units to the stack of (x, y), in order.
inline void PutUnits(Forces& game, int x, int y, std::initializer_list<MapUnit> units) {
  for (const MapUnit& unit : units) game.unitStacks[x][y].Append(unit);
}
