#pragma once

#include "kvb/src/Units/Forces.h"

class Control;

// Which cells of the panel's art sheets a box shows.

// The counter marker from the symbol sheet: the formation mark turned to the unit's facing.
int CounterMarkerIndex(const Control& game, const MapUnit& unit);

// A leader's portrait: a cell of "Anon" (the nation's anonymous face, or a replacement
// leader's) or of "Leaders".
struct PortraitCell {
  bool anonymous = false;  // from "Anon", else from "Leaders"
  int index = 0;

  bool operator==(const PortraitCell&) const = default;
};
PortraitCell LeaderPortrait(const Control& game, const MapUnit& leader, int x, int y);

// A unit picture's cell in "Units", ten to a row.
inline constexpr int kUnitPicturesPerRow = 10;
// Portrait cells in "Leaders" and "Anon", twelve to a row.
inline constexpr int kPortraitsPerRow = 12;
