#pragma once

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/rules/MoverProfile.h"

// The cost the step routines answer for a step that may not be taken.
inline constexpr int kImpassableStep = 0;

// One step of a path query, with the query's hexes and movers: the step routines of the
// Move layer price it from these alone.
struct PathStepQuery {
  HexCoor from;
  HexCoor to;
  HexCoor start;   // the first hex of the query
  HexCoor target;  // the last hex of the query
  // A step made for one unit starts as a lone mover of side 0 outside the screens of a
  // unit's move; a step of the query under way copies the query's movers.
  MoverProfile mover{.zocRules = false, .bridgeWeight = 1, .side = 0};
};
