#pragma once

#include <iosfwd>

#include "kvb/src/Units/state/GameDateTime.h"
#include "kvb/src/Units/map/HexCoor.h"

class Item;
class ItemLookup;

// One order of a computer-player script: an organisation sent toward a hex from a time on.
struct AiScriptOrder {
  Item* item = nullptr;  // the organisation
  GameDateTime time;
  HexCoor hex;
  int value = 0;
  int sequence = 0;  // 1-based among the orders accepted while reading the script

  // item path, time, x, y and value.
  void Write(std::ostream& out, const ItemLookup& items) const;
  // The item is looked up and may be null. True when nothing failed.
  bool Read(std::istream& in, const ItemLookup& items);
};
