#pragma once

#include <vector>

#include "kvb/src/Units/map/DirectionSet.h"

// One piece of the raised shore: a w x h rectangle of the shore sheet from (sourceX, sourceY),
// centred on the hex centre moved by (dx, dy). All on the "100" scale.
struct ShorePiece {
  int width, height, sourceX, sourceY, dx, dy;
  bool operator==(const ShorePiece&) const = default;
};

// The shore pieces of a water hex whose neighbours on the sides in `land` are land: the
// upper rim first, then the lower-left, the lower and the right rim.
std::vector<ShorePiece> ShorePieces3D(DirectionSet land);
