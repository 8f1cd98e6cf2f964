#pragma once

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"

// One fort of a siege map: the hexes reached from one of its gates, who holds it, and
// the values below which its walls and towers count as breached.
struct FortGroup {
  int radius = 0;  // 0: not in use; else the largest distance from the centre to a fort hex
  int holderSide = -1;
  int holderNation = -1;
  HexCoor centre;
  int wallBreachValue = 0;
  int towerBreachValue = 0;
  int gateValue = 0;
  LinkedList<HexCoor> members;

  bool InUse() const { return radius != 0; }
};
