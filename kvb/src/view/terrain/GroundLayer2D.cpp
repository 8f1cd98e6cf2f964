/*
 * Draws the bottom layer of a hex. Land takes one ground cell by elevation, plus furrows on
 * fields; water goes through DrawWater2D, which stacks water, fords and shore so that each lies
 * over the one before. LandNeighbours supplies the sides from which ShorePieces builds the shore.
 */
#include "kvb/src/view/terrain/GroundLayer2D.h"

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/GameSeason.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/art/SpritePlacement.h"
#include "kvb/src/view/terrain/RoadLayer2D.h"
#include "kvb/src/view/terrain/ShorePieces.h"
#include "kvb/src/view/terrain/SpriteCanvas.h"
#include "kvb/src/view/terrain/TerrainCells2D.h"

namespace {

// Rows of the flat feature sheet on the "100" scale.
constexpr int kFieldY = 120;
constexpr int kWaterY = 240;
constexpr int kShallowY = 450;

}  // namespace

void DrawGround2D(const MapState& state, int x, int y, SpriteCanvas& canvas) {
  const HexGrid& map = *state.Map();
  if (map.IsWater(x, y)) {
    DrawWater2D(state, x, y, canvas);
    return;
  }
  // ElevationRow tests the same flag for its last row, 27 or 13, so the sheet and the row limit
  // must change together.
  const int family = map.properties.alternativeGround == 1 ? kArt2DGroundAlternative : kArt2DGround;
  canvas.Draw(HexCell(state, x, y, family, kGroundCellWidth, kGroundCellHeight, state.HexVariant(x, y, 6) * kGroundCellWidth,
                      kGroundCellHeight * ElevationRow(state, x, y)));
  if (map.Terrain(x, y) == TerrainType::Field) {
    canvas.Draw(HexCell(state, x, y, kArt2DFeatures, kFeatureCellWidth, kFeatureCellHeight,
                        VariantCell(state, x, y) * kFeatureCellWidth, kFieldY));
  }
}

void DrawWater2D(const MapState& state, int x, int y, SpriteCanvas& canvas) {
  const bool shallow = state.Map()->Terrain(x, y) == TerrainType::Shallow;
  canvas.Draw(HexCell(state, x, y, kArt2DFeatures, kFeatureCellWidth, kFeatureCellHeight,
                      VariantCell(state, x, y) * kFeatureCellWidth, shallow ? kShallowY : kWaterY));
  // DrawRoads2D skips paths on water, so they show only through this call; a road without a path
  // gets no ford cell.
  if (state.loadedSeason != kFrozenSeason) {
    DrawRoadFamily2D(state, x, y, HexsideFeature::Path, HexsideFeature::Road, kArt2DFords, canvas);
  }
  DrawShore2D(state, x, y, canvas);
}

DirectionSet LandNeighbours(const MapState& state, int x, int y) {
  const HexGrid& map = *state.Map();
  DirectionSet land;
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    HexCoor neighbour;
    // A side off the map is not land, so the map's edge gets no shore. Neighbor goes first because
    // neighbour is read only when it succeeds.
    if (map.Neighbor(d, x, y, neighbour) && !map.IsWater(neighbour.x, neighbour.y)) land.Add(d);
  }
  return land;
}

void DrawShore2D(const MapState& state, int x, int y, SpriteCanvas& canvas) {
  const int cx = state.HexX(x, y);
  const int cy = state.HexY(x, y);
  for (const ShorePiece& piece : ShorePieces(LandNeighbours(state, x, y))) {
    // Only the offsets are scaled here; size and source stay on the "100" scale until the cell is
    // drawn.
    canvas.Draw({kArt2DHexEdges,
                 {cx + ZoomScale(state.Zoom(), piece.offsetX), cy + ZoomScale(state.Zoom(), piece.offsetY)},
                 piece.width,
                 piece.height,
                 piece.sourceX,
                 piece.sourceY});
  }
}
