#pragma once

#include <functional>

#include "common/addons/CharString.h"
#include "kvb/src/Units/map/HexCoor.h"

class TripFire;

// One opportunity fire as it is shown: the firer and target hexes and the firing unit's
// 1-based position, taken before the fire resolves.
struct TripFireShot {
  HexCoor firer;
  HexCoor target;
  int firerPosition = 0;
};

// What a caller shows around each fire, and once after the last fire of a sequence: the
// window scrolls, animates, reports and waits; a headless run prints or shows nothing. Any
// may be left empty.
struct TripFireShow {
  std::function<void(const TripFireShot& shot, bool first)> before;
  std::function<void(const TripFireShot& shot, const CharString& result, const CharString& supplyLines)> after;
  std::function<void()> done;
};

// Resolves the pending opportunity fire and every further one drawn at the same target,
// showing each; returns how many were resolved (0 when none was pending).
int ResolveTripFires(TripFire& game, const TripFireShow& show);
