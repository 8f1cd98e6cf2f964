/*
 * Marks the sides where the ground falls away, with one hexside cell for each lower neighbour.
 */
#include "kvb/src/view/terrain/SlopeLayer2D.h"

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/terrain/SpriteCanvas.h"
#include "kvb/src/view/terrain/TerrainCells2D.h"

namespace {

// Rows 9 and 11 of the hexside sheet, 324 / 36 and 396 / 36, which kHexsideRows leaves free.
constexpr int kLandSlopeY = 324;
constexpr int kWaterSlopeY = 396;

}  // namespace

void DrawSlopes2D(const MapState& state, int x, int y, SpriteCanvas& canvas) {
  const HexGrid& map = *state.Map();
  const int level = map.ElevationLevel(x, y);
  const int row = map.IsWater(x, y) ? kWaterSlopeY : kLandSlopeY;
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    HexCoor neighbour;
    // Equal levels draw nothing, so of two neighbours only the higher draws the edge.
    if (!map.Neighbor(d, x, y, neighbour) || map.ElevationLevel(neighbour.x, neighbour.y) >= level) continue;
    canvas.Draw(HexCell(state, x, y, kArt2DHexSides, kHexsideCellWidth, kHexsideCellHeight,
                        DirectionIndex(d) * kHexsideCellWidth, row));
  }
}
