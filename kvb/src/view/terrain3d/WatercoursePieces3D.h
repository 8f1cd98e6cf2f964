#pragma once

#include <vector>

#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/view/geometry/MapPoint.h"

class HexGrid;

// The pieces of a stream or creek that one raised hex draws around its sides. A side shared
// by two hexes is drawn by one of them: an upper side by this hex unless the neighbour there
// is lower, a lower side only when the neighbour there is higher or off the map. Where the
// watercourse turns a corner the piece depends on how the neighbours continue it (a
// neighbour continues a side when its set of the feature or of its companion holds it).
// Pass 0 runs before the slopes, pass 1 after them, so pieces that must lie over a slope
// come in pass 1. Pieces are numbered 0 to 26.
std::vector<int> WatercoursePieces3D(const HexGrid& map, int x, int y, HexsideFeature feature,
                                     HexsideFeature companion, int pass);

inline constexpr int kWatercoursePieceCount = 27;

// Where a piece goes, from the hex centre, on the "100" scale.
MapPoint WatercoursePieceOffset(int piece);
// The top-left of a piece's cell on its sheet (60 x 30 cells, three a row).
MapPoint WatercoursePieceCell(int piece);
inline constexpr int kWatercoursePieceWidth = 60;
inline constexpr int kWatercoursePieceHeight = 30;
