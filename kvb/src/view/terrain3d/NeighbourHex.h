#pragma once

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexGrid.h"

// The neighbour of a hex on one side, or (-1, -1) when it lies off the map.
inline HexCoor NeighbourHex(const HexGrid& map, HexDirection side, int x, int y) {
  HexCoor hex;
  return map.Neighbor(side, x, y, hex) ? hex : HexCoor{};
}

inline bool IsOnMap(HexCoor hex) { return hex.x >= 0; }
