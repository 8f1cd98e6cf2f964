#pragma once

#include <initializer_list>

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"

// A list of hexes in the given order, as the view's highlight state keeps them.
inline LinkedList<HexCoor> Hexes(std::initializer_list<HexCoor> hexes) {
  LinkedList<HexCoor> list;
  for (const HexCoor hex : hexes) list.Append(hex);
  return list;
}
