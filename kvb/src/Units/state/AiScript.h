#pragma once

#include <cstdint>
#include <iosfwd>

#include "common/addons/CharString.h"
#include "common/addons/LinkedList.h"
#include "kvb/src/Units/state/AiScriptOrder.h"

class ItemLookup;

// One computer-player script of a scenario.
struct AiScript {
  LinkedList<AiScriptOrder> orders;
  CharString name;
  std::uint32_t weight = 100;  // percent

  // The order count, weight and name on one line, then one line per order.
  void Write(std::ostream& out, const ItemLookup& items) const;
  // Files before version 14 have no weight (it keeps its value). Orders whose path names no
  // item are dropped; the others are numbered from 1. True when every order was read.
  bool Read(std::istream& in, const ItemLookup& items, int fileVersion);

  // Limits every order's hex to the map: to its first and last column and row.
  void ClampToMap(int width, int height);
};

inline constexpr int kAiScriptWeightVersion = 14;
