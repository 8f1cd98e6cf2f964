#pragma once

#include "kvb/src/Units/map/DirectionSet.h"

// Repairs raise a wall's value up to this.
inline constexpr int kFullWallValue = 300;

// A wall, tower or gate of a fort in one hex. Fire, melee and mining lower its value and
// repairs raise it; 0 means destroyed (a breach, a broken gate).
struct FortStructure {
  DirectionSet sides{HexDirection::None.Value()};  // the hexsides it covers; None: no such structure
  DirectionSet interiorAccess;                     // the hexsides through which its inside is entered
  int value = 0;

  // Whether the hex has this structure at all.
  bool Exists() const { return sides.Bits() != HexDirection::None.Value(); }

  bool operator==(const FortStructure&) const = default;
};
