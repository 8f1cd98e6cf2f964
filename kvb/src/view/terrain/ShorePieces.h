#pragma once

#include <vector>

#include "kvb/src/Units/map/DirectionSet.h"

// One piece of the shore of a water hex: a rectangle of the shore sheet ("2DHexEdges") of
// width x height from (sourceX, sourceY), drawn centred at the hex centre moved by
// (offsetX, offsetY). All values are on the "100" scale; the offsets are scaled for the zoom.
struct ShorePiece {
  int width = 0;
  int height = 0;
  int sourceX = 0;
  int sourceY = 0;
  int offsetX = 0;
  int offsetY = 0;

  bool operator==(const ShorePiece&) const = default;
};

// The pieces that edge a water hex whose neighbours in the set are land, in drawing order.
// Each side facing land, and each corner between two such sides, takes its own piece, so
// the shore follows the land around the hex.
std::vector<ShorePiece> ShorePieces(DirectionSet land);
