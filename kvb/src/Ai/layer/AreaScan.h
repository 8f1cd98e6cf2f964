#pragma once

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/rules/HexArea.h"

// The fixed sweeps over the rectangle of an order's area. Orders 0 to 3 sweep rows (from
// the left or right end, from the top or bottom row), 4 to 7 sweep columns (from the top
// or bottom, from the left or right column).
class AreaScan {
public:
  static constexpr int kOrderCount = 8;
  // The bits of an order.
  static constexpr int kFromRightBit = 1;
  static constexpr int kFromBottomBit = 2;
  static constexpr int kAlongColumnsBit = 4;

  // The first hex of the sweep; (-1, -1) for an empty area or an order outside 0 to 7.
  static HexCoor First(const HexArea& area, int order);
  // The hex after this one; (-1, -1) past the last. An order outside 0 to 7 stays put.
  static HexCoor Next(const HexArea& area, int order, HexCoor hex);
};
