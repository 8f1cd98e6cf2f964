/*
 * Paints raised hexes by turning map and view state into sprite calls on the canvas. DrawHex fixes
 * the order within a hex, and later sprites cover earlier ones, so both that order and the order
 * of the hexes shape the picture. Positions are map pixels at the current zoom, while cell sizes
 * and sheet positions stay on the "100" scale. The drawing methods change no member; what they
 * draw depends on the state, map and season given to the constructor.
 */
#include "kvb/src/view/terrain3d/Terrain3DDrawer.h"

#include <algorithm>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/GameSeason.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/art/SpritePlacement.h"
#include "kvb/src/view/geometry/RoadFamilyCell.h"
#include "kvb/src/view/terrain/GroundLayer2D.h"
#include "kvb/src/view/terrain/RoadCrossedCell.h"
#include "kvb/src/view/terrain/TerrainCells2D.h"
#include "kvb/src/view/terrain3d/HexOrder3D.h"
#include "kvb/src/view/terrain3d/NeighbourHex.h"
#include "kvb/src/view/terrain3d/ShorePieces3D.h"
#include "kvb/src/view/terrain3d/TerrainCanvas3D.h"
#include "kvb/src/view/terrain3d/WatercoursePieces3D.h"

namespace {

// Cell sizes on the "100" scale.
constexpr int kGroundWidth = 150;
// The cell heights below also serve as row steps in the sheets, so changing one moves the source
// of the rows after the first.
constexpr int kGroundHeight = 94;
constexpr int kWaterHeight = 93;
constexpr int kFeatureHeight = 140;
constexpr int kRoadWidth = 123;
constexpr int kRoadHeight = 64;
constexpr int kFordWidth = 60;
constexpr int kFordHeight = 33;

constexpr int kRoadCellsPerRow = 6;

bool IsWooded(TerrainType terrain) { return terrain == TerrainType::Forest || terrain == TerrainType::Orchard; }

// The ground sheet keeps one row per two elevation levels, then marsh, rough and blocked.
int GroundRow(TerrainType terrain, int elevation) {
  switch (terrain) {
    case TerrainType::Blocked: return 16;
    case TerrainType::Marsh: return 14;
    case TerrainType::Rough: return 15;
    // Two levels share a row: elevation 5 gives row 2 and elevation 27 gives row 13. The clamp
    // keeps higher ground from running into the marsh row at 14.
    default: return std::clamp(elevation / 2, 0, 13);
  }
}

// The row of the feature sheets for a terrain without roads; -1 for none.
int FeatureRow(TerrainType terrain) {
  // Rows repeat because two sheets share the numbering: DrawFeatures takes forest and orchard from
  // the tree sheet, but field and building from the feature sheet.
  switch (terrain) {
    case TerrainType::Forest:
    case TerrainType::Field: return 0;
    case TerrainType::Orchard:
    case TerrainType::Building: return 1;
    case TerrainType::Chateau: return 2;
    case TerrainType::Village: return 3;
    default: return -1;
  }
}

}  // namespace

// The map is dereferenced here, so the state must already hold one. State, map and canvas are kept
// by reference and must outlive the drawer.
Terrain3DDrawer::Terrain3DDrawer(const MapState& state, int season, TerrainCanvas3D& canvas)
    : state_(state), map_(*state.Map()), season_(season), canvas_(canvas) {}

void Terrain3DDrawer::DrawHexes(const HexRange& range) const {
  for (const HexCoor hex : HexesBackToFront(range)) DrawHex(hex.x, hex.y);
}

void Terrain3DDrawer::DrawHex(int x, int y) const {
  const bool field = map_.Terrain(x, y) == TerrainType::Field;
  if (map_.IsWater(x, y)) {
    DrawWater(x, y);
  } else {
    DrawGround(x, y);
  }
  // Pass 0 lies under the slopes. Pass 1 adds only the watercourse pieces that must lie over them.
  DrawRoads(x, y, 0);
  DrawSlopes(x, y, true);
  DrawRoads(x, y, 1);
  DrawSlopeRoads(x, y);
  // DrawGround has already laid a field's outline and crops; drawing them again here would cover
  // its roads and slopes.
  if (!field) DrawOutline(x, y);
  DrawHexsides(x, y, Sides::Upper);
  if (!field) DrawFeatures(x, y);
  DrawHexsides(x, y, Sides::Lower);
}

int Terrain3DDrawer::Z(int n) const { return ZoomScale(state_.Zoom(), n); }

// These are final pixels for the zoom, so they do not go through Z. Ground and water move down by
// this amount, and features without roads move up by it.
int Terrain3DDrawer::GroundOffset() const { return state_.Zoom() == kZoom3DOut ? 8 : 15; }

// The raised ground; a field lays its crops and outline on it before anything else.
void Terrain3DDrawer::DrawGround(int x, int y) const {
  const TerrainType terrain = map_.Terrain(x, y);
  const int column = terrain == TerrainType::Blocked ? 0 : state_.HexVariant(x, y, 6) * kGroundWidth;
  canvas_.Sprite(kArt3DGround, state_.HexX(x, y), state_.HexY(x, y) + GroundOffset(), kGroundWidth, kGroundHeight, column,
                 GroundRow(terrain, map_.ElevationLevel(x, y)) * kGroundHeight);
  if (terrain != TerrainType::Field) return;
  DrawOutline(x, y);
  DrawFeatures(x, y);
}

// Deep water takes the map's picture variant where it has one; shallow water always varies.
void Terrain3DDrawer::DrawWater(int x, int y) const {
  const bool shallow = map_.Terrain(x, y) == TerrainType::Shallow;
  const int variant = map_.ArtVariant(x, y);
  // A picture variant of -1 means the map sets none, and HexVariant chooses instead. Deep water
  // uses the first sheet row, shallow water the second.
  const int column = (!shallow && variant != -1 ? WrappedVariant(variant, 6) : state_.HexVariant(x, y, 6)) * kGroundWidth;
  canvas_.Sprite(kArt3DWater, state_.HexX(x, y), state_.HexY(x, y) + GroundOffset(), kGroundWidth, kWaterHeight, column,
                 shallow ? kWaterHeight : 0);
  // Fords come before the shore so that shore pieces lie over them.
  if (season_ != kFrozenSeason) DrawFords(x, y);
  DrawShore(x, y);
}

void Terrain3DDrawer::DrawFords(int x, int y) const {
  const DirectionSet paths = map_.HexsideFeatures(x, y, HexsideFeature::Path);
  const int across = state_.HalfColumnPitch() / 2;
  const int high = state_.HalfHexHeight() / 2;
  const int low = state_.HalfHexHeight() / 4;
  // The offsets run clockwise from Up and must match DirectionFromIndex, since the same index also
  // picks the sheet column: index 2, the lower right, reads from x 120.
  const MapPoint offsets[6] = {{0, -high}, {across, -low}, {across, low}, {0, high}, {-across, low}, {-across, -low}};
  for (int index = 0; index < 6; ++index) {
    if (!paths.Contains(DirectionFromIndex(index))) continue;
    canvas_.Sprite(kArt3DFords, state_.HexX(x, y) + offsets[index].x, state_.HexY(x, y) + offsets[index].y, kFordWidth,
                   kFordHeight, index * kFordWidth, 0);
  }
}

// The shore pieces, then the slopes that lie over them: this hex's own when land rises
// behind it, and those of the water hexes behind it that are not lower.
void Terrain3DDrawer::DrawShore(int x, int y) const {
  const DirectionSet land = LandNeighbours(state_, x, y);
  for (const ShorePiece& piece : ShorePieces3D(land)) {
    // Only the offsets are scaled to the zoom; the canvas expects the cell itself on the "100"
    // scale.
    canvas_.Sprite(kArt3DHexEdges, state_.HexX(x, y) + Z(piece.offsetX), state_.HexY(x, y) + Z(piece.offsetY), piece.width,
                   piece.height, piece.sourceX, piece.sourceY);
  }
  if (land.Contains(HexDirection::Up) || land.Contains(HexDirection::UpLeft) || land.Contains(HexDirection::UpRight)) {
    DrawSlopes(x, y, true);
  }
  const auto waterNotLower = [&](HexCoor hex) {
    // The map test must come first, because a neighbour off the map has coordinates of -1 that
    // must not reach the map queries.
    return IsOnMap(hex) && map_.IsWater(hex.x, hex.y) && map_.ElevationLevel(hex.x, hex.y) >= map_.ElevationLevel(x, y);
  };
  const HexCoor upLeft = NeighbourHex(map_, HexDirection::UpLeft, x, y);
  // The hexes behind come earlier in the back-to-front order, so the shore pieces just laid can
  // cover their slopes. The upper-left hex leaves out its Up side, while the upper-right one
  // repeats all three upper sides.
  if (waterNotLower(upLeft)) DrawSlopes(upLeft.x, upLeft.y, false);
  const HexCoor upRight = NeighbourHex(map_, HexDirection::UpRight, x, y);
  if (waterNotLower(upRight)) DrawSlopes(upRight.x, upRight.y, true);
}

void Terrain3DDrawer::DrawOutline(int x, int y) const {
  if (state_.showOutlines) canvas_.HexOutline(x, y);
}

void Terrain3DDrawer::DrawFeatures(int x, int y) const {
  const TerrainType terrain = map_.Terrain(x, y);
  if (IsRoadCrossedFeature(state_, x, y)) {
    DrawRoadFeature(x, y);
    return;
  }
  const int row = FeatureRow(terrain);
  if (row < 0) return;
  const bool trees = IsWooded(terrain);
  const int height = trees ? kGroundHeight : kFeatureHeight;
  // The variant wraps after twelve cells of 150: cell 13 gives 1950 % 1800 = 150, the second
  // column. The row step follows the sheet, 94 for trees and 140 for the rest.
  canvas_.Sprite(trees ? kArt3DTrees : kArt3DFeatures, state_.HexX(x, y), state_.HexY(x, y) - GroundOffset(), kGroundWidth,
                 height, VariantCell(state_, x, y) * kGroundWidth % 1800, row * height);
}

// Trees and houses laid out to leave the roads through the hex free; villages stand on the
// feature sheet, lifted like the other buildings.
void Terrain3DDrawer::DrawRoadFeature(int x, int y) const {
  const SheetCellIndex cell = RoadCrossedCell(state_, x, y, {2, 5, kRoadVillageBaseRow});
  const bool village = map_.Terrain(x, y) == TerrainType::Village;
  const int height = village ? kFeatureHeight : kGroundHeight;
  // Unlike in DrawFeatures, trees here are not lifted by GroundOffset; only villages are.
  canvas_.Sprite(village ? kArt3DFeatures : kArt3DTrees, state_.HexX(x, y), state_.HexY(x, y) - (village ? GroundOffset() : 0),
                 kGroundWidth, height, cell.column * kGroundWidth, cell.row * height);
}

void Terrain3DDrawer::DrawRoads(int x, int y, int pass) const {
  using F = HexsideFeature;
  if (pass == 0) {
    // Paths on a water hex are left to DrawFords, which draws them as fords outside the frozen
    // season.
    if (!map_.IsWater(x, y)) DrawRoadFamily(x, y, F::Path, F::Road, kArt3DPaths);
    DrawRoadFamily(x, y, F::Road, F::Pike, kArt3DRoads);
    DrawRoadFamily(x, y, F::Pike, F::Road, kArt3DMain);
    DrawRoadFamily(x, y, F::Rail, F::Rail, kArt3DRails);
  }
  // Each watercourse names the other as its companion, so a stream that a neighbour carries on as
  // a creek still gets a joining piece.
  DrawWatercourse(x, y, F::Stream, F::Creek, kArt3DStreams, pass);
  DrawWatercourse(x, y, F::Creek, F::Stream, kArt3DCreeks, pass);
}

void Terrain3DDrawer::DrawRoadFamily(int x, int y, HexsideFeature first, HexsideFeature second, int family) const {
  const int cell = RoadFamilyCell(map_, x, y, first, second);
  // A negative cell means this family has nothing to draw here. Otherwise cells count along rows
  // of six: cell 8 is column 2, row 1, read from 246, 64.
  if (cell < 0) return;
  canvas_.Sprite(family, state_.HexX(x, y), state_.HexY(x, y), kRoadWidth, kRoadHeight,
                 cell % kRoadCellsPerRow * kRoadWidth, cell / kRoadCellsPerRow * kRoadHeight);
}

void Terrain3DDrawer::DrawWatercourse(int x, int y, HexsideFeature feature, HexsideFeature companion, int family,
                                      int pass) const {
  // This only saves work, since each piece choice needs a side of this hex that holds the feature
  // itself; the companion alone yields none.
  if (map_.HexsideFeatures(x, y, feature).IsEmpty()) return;
  // The pieces come in drawing order, and the list may be empty for a pass. Piece 3, for example,
  // has its centre at 30, -17 from the hex centre before Z scales it.
  for (const int piece : WatercoursePieces3D(map_, x, y, feature, companion, pass)) {
    const MapPoint offset = WatercoursePieceOffset(piece);
    const MapPoint cell = WatercoursePieceCell(piece);
    canvas_.Sprite(family, state_.HexX(x, y) + Z(offset.x), state_.HexY(x, y) + Z(offset.y), kWatercoursePieceWidth,
                   kWatercoursePieceHeight, cell.x, cell.y);
  }
}
