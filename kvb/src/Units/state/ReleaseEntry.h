#pragma once

#include <cstdint>
#include <iosfwd>

#include "kvb/src/Units/state/GameDateTime.h"

class Item;
class ItemLookup;

// One scheduled release of a fixed organisation.
struct ReleaseEntry {
  GameDateTime time;
  int chance = 100;  // percent
  Item* item = nullptr;
  std::uint32_t flags = 0;

  // time, chance, item path, flags and a line end.
  void Write(std::ostream& out, const ItemLookup& items) const;
  // Files before version 9 have no flags. False when the stream fails or the path names no item.
  bool Read(std::istream& in, const ItemLookup& items, int fileVersion);
};

inline constexpr int kReleaseFlagsVersion = 9;
