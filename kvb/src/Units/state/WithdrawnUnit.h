#pragma once

#include <iosfwd>
#include <string>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/MapUnit.h"

class ItemLookup;

// A unit that has left the map.
struct WithdrawnUnit {
  WithdrawnUnit() = default;
  WithdrawnUnit(const MapUnit& unit, HexCoor hex, int value, bool flag) : unit(unit), hex(hex), value(value), flag(flag) {}

  MapUnit unit;
  HexCoor hex;    // where it left the map
  int value = 0;  // set by the rule that withdraws the unit
  bool flag = false;

  // The unit, then x, y, value and the flag as 0 or 1.
  void Write(std::ostream& out, const ItemLookup& items) const;
  // Any non-zero flag reads as set. True when nothing failed.
  bool Read(std::istream& in, const ItemLookup& items, int fileVersion, std::string& error);
};
