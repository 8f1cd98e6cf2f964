#pragma once

#include <iosfwd>
#include <string>

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/MapUnit.h"

class ItemLookup;

// A set of units that enter the map together.
struct UnitGroup {
  LinkedList<MapUnit> units;
  int value = 0;  // kept and stored with the group
  HexCoor hex;    // where the group enters

  // value, hex, the number of units, then each unit on a line of its own indented by four
  // blanks; no line end after the last unit.
  void Write(std::ostream& out, const ItemLookup& items) const;
  // Empties the list and reads it back. False when the stream fails or a unit names no
  // item or an organisation; the units read before stay.
  bool Read(std::istream& in, const ItemLookup& items, int fileVersion, std::string& error);

  // The side of the first unit's nation; -1 for an empty group.
  int Side() const;
};
