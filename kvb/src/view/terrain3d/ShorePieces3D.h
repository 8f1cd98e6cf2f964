#pragma once

#include <vector>

#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/view/terrain/ShorePiece.h"

// The pieces of the raised shore sheet ("3DHexEdges") of a water hex whose neighbours on the
// sides in `land` are land: the upper rim first, then the lower-left, the lower and the
// right rim.
std::vector<ShorePiece> ShorePieces3D(DirectionSet land);
