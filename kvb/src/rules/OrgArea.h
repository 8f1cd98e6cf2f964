#pragma once

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/rules/HexArea.h"

class Item;

// Where one organisation of the order of battle has been placed: the rectangle of its
// hexes and the hex added last.
struct OrgArea {
  explicit OrgArea(const Item* organization) : organization(organization) {}

  // Grows the rectangle by the hex and makes it the last hex.
  void AddHex(int x, int y) {
    area.Extend(x, y);
    lastHex = HexCoor(x, y);
  }

  HexArea area;
  const Item* organization;  // not owned
  HexCoor lastHex;           // (-1, -1) while empty
};
