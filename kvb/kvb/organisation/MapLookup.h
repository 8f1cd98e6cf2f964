#pragma once

#include <string>

#include "kvb/src/Units/map/HexCoor.h"

class Forces;
class Item;
class Scenario;

// Where the map goes for an order-of-battle item the player chose, and what else changes;
// the display layer carries it out.
struct MapLookup {
  enum class Go {
    kNowhere,
    kUnit,  // the hex becomes current and the unit at the position is selected in the panel
    kHex,   // the hex becomes current
  };

  Go go = Go::kNowhere;
  HexCoor hex;
  int position = 0;  // 1-based stack position, for kUnit
  bool deselect = false;  // the panel's selection is cleared first
  // The organisation highlight moves to `highlighted` (off for none) when set.
  bool setHighlight = false;
  const Item* highlighted = nullptr;
  // A refusal shown in a message box when not empty.
  std::string message;
  std::string caption;
};

// The find dialog's item: an organisation is highlighted where it stands without moving the
// map; a leader, unit, wagon or ship is brought into view and selected. Refused for no item,
// for an item of a side under the computer's control with fog of war (both clear the
// highlight), for an item not on the map and for one hidden from the player.
MapLookup LookUpFoundItem(const Forces& game, const Item* item);

// The organisation window's selection: the map goes to the organisation's commanding
// leader when it stands on the map, else to the middle of the rectangle its units
// occupy, and the organisation is highlighted. No item (the root or a nation node)
// counts every hex of the map and switches the highlight off.
MapLookup LookUpOrganisation(const Scenario& game, const Item* organisation);
