#pragma once

#include <vector>

#include "kvb/src/view/geometry/MapPoint.h"

class Forces;

// One cell of the 3D symbol sheet placed on the map.
struct PlacedSymbol {
  int cell = 0;
  MapRect square;

  bool operator==(const PlacedSymbol&) const = default;
};

// What the fighting left in a hex, in drawing order: a wagon wreck, the fallen (scattered
// over the hex), one heap of losses per nation by their number, a gun wreck. The scatter
// is drawn from a generator seeded by the hex, so the same hex always shows the same
// pictures at the same places. `centre` is the hex centre, `size` the counter size.
std::vector<PlacedSymbol> CarnageSymbols(const Forces& game, int x, int y, MapPoint centre, int size);
