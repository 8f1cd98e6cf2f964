#pragma once

#include <vector>

#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/view/terrain/ShorePiece.h"

// The pieces of the flat shore sheet ("2DHexEdges") that edge a water hex whose neighbours
// in the set are land, in drawing order. Each side facing land, and each corner between two
// such sides, takes its own piece, so the shore follows the land around the hex.
std::vector<ShorePiece> ShorePieces(DirectionSet land);
