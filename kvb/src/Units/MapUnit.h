#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "kvb/src/Units/DirectionSet.h"
#include "kvb/src/Units/HexDirection.h"
#include "kvb/src/Units/UnitState.h"

class Item;
class ItemLookup;

// The state of one unit on the map: its order-of-battle item and what changes in play.
// It holds no hex position: each hex keeps its units in a stack.
struct MapUnit {
  Item* item = nullptr;  // not owned; null only for a record read with an unknown path
  DirectionSet facing{HexDirection::Up.Value()};
  DirectionSet place{HexDirection::Up.Value()};  // the hexside position the unit takes in its hex
  int strength = 0;
  int fatigue = 0;
  int movementUsed = 0;
  int weaponReady = 0;  // 0 ready; else the percent chance that setting up completes
  std::uint32_t state = 0;   // UnitState bits
  std::uint32_t state2 = 0;  // UnitState2 bits
  HexDirection miningDirection = HexDirection::None;
  int load = 0;  // the current load's index

  bool Has(UnitState bit) const { return (state & bit) != 0; }
  bool Has(UnitState2 bit) const { return (state2 & bit) != 0; }
  // In column, mounted or limbered, or in column of march.
  bool InTravelFormation() const { return Has(kTravel) || Has(kColumnOfMarch); }

  // One line: item path, facing, place, strength, fatigue, movement used, weapon ready,
  // state without the attack commitment, state 2 and mining direction. The load is not written.
  void Write(std::ostream& out, const ItemLookup& items) const;

  // Reads the line form of a file version. An organisation's path fails with a message
  // appended to the error text; an unknown path leaves the item null and reading goes on.
  // Strengths are brought within the item's. True when nothing failed.
  bool Read(std::istream& in, const ItemLookup& items, int fileVersion, std::string& error);
};
