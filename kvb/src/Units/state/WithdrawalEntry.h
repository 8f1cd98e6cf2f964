#pragma once

#include <iosfwd>

#include "kvb/src/Units/state/GameDateTime.h"

class Item;
class ItemLookup;

// One scheduled withdrawal.
struct WithdrawalEntry {
  GameDateTime time;
  int chance = 100;  // percent
  Item* item = nullptr;

  // time, chance and item path; the section writer ends the line.
  void Write(std::ostream& out, const ItemLookup& items) const;
  // True only when the path names an item and nothing failed.
  bool Read(std::istream& in, const ItemLookup& items);
};
