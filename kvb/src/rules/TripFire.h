#pragma once

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/rules/Melee.h"

struct MapUnit;

// A layer of the game object: opportunity fire at units that enter a hex within reach of
// the side that is not moving. Each fire set up against one moving stack makes the next
// one rarer: the chance is divided by 1, 3, 5, ... until a check finds no firer.
class TripFire : public Melee {
public:
  TripFire();
  ~TripFire() override;

  bool IsTripFirePending() const { return firerHex.x != -1; }
  // The hex may draw opportunity fire: never under phase-based play, which has fire phases.
  bool IsTargetable(int x, int y) const;
  // The hexes out to which the unit makes opportunity fire, by its side's setting.
  int FireRange(const MapUnit& unit) const;
  // The base chance that a candidate `distance` hexes away fires, before the divisor.
  static double FireChance(int distance, bool attacking, bool skirmishersOnly);

  HexCoor firerHex{-1, -1};
  HexCoor targetHex{-1, -1};
  int firerPosition = 0;
  int targetPosition = 0;  // counting the target stack's non-leaders from 1
  int tripFireDivisor = 1;
};
