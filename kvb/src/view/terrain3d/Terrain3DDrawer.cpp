#include "kvb/src/view/terrain3d/Terrain3DDrawer.h"

#include <algorithm>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/art/SpritePlacement.h"
#include "kvb/src/view/geometry/RoadFamilyCell.h"
#include "kvb/src/view/terrain3d/HexOrder3D.h"
#include "kvb/src/view/terrain3d/NeighbourHex.h"
#include "kvb/src/view/terrain3d/ShorePieces3D.h"
#include "kvb/src/view/terrain3d/TerrainCanvas3D.h"
#include "kvb/src/view/terrain3d/WatercoursePieces3D.h"

namespace {

// Cell sizes on the "100" scale.
constexpr int kGroundWidth = 150;
constexpr int kGroundHeight = 94;
constexpr int kWaterHeight = 93;
constexpr int kFeatureHeight = 140;
constexpr int kRoadWidth = 123;
constexpr int kRoadHeight = 64;
constexpr int kFordWidth = 60;
constexpr int kFordHeight = 33;

constexpr int kRoadCellsPerRow = 6;
constexpr int kFrozenSeason = 2;

// A map file may give any character as a picture variant: it wraps into the row of cells,
// never off the sheet.
int WrappedVariant(int variant, int cells) { return (variant % cells + cells) % cells; }

bool IsWooded(TerrainType terrain) { return terrain == TerrainType::Forest || terrain == TerrainType::Orchard; }

// The ground sheet keeps one row per two elevation levels, then marsh, rough and blocked.
int GroundRow(TerrainType terrain, int elevation) {
  switch (terrain) {
    case TerrainType::Blocked: return 16;
    case TerrainType::Marsh: return 14;
    case TerrainType::Rough: return 15;
    default: return std::clamp(elevation / 2, 0, 13);
  }
}

// The row of the feature sheets for a terrain without roads; -1 for none.
int FeatureRow(TerrainType terrain) {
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
  DrawRoads(x, y, 0);
  DrawSlopes(x, y, true);
  DrawRoads(x, y, 1);
  DrawSlopeRoads(x, y);
  if (!field) DrawOutline(x, y);
  DrawHexsides(x, y, Sides::Upper);
  if (!field) DrawFeatures(x, y);
  DrawHexsides(x, y, Sides::Lower);
}

int Terrain3DDrawer::Z(int n) const { return ZoomScale(state_.Zoom(), n); }

int Terrain3DDrawer::GroundOffset() const { return state_.Zoom() == kZoom3DOut ? 8 : 15; }

int Terrain3DDrawer::VariantCell(int x, int y) const {
  const int variant = map_.ArtVariant(x, y);
  return variant != -1 ? WrappedVariant(variant, 12) : state_.HexVariant(x, y, 12);
}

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
  const int column = (!shallow && variant != -1 ? WrappedVariant(variant, 6) : state_.HexVariant(x, y, 6)) * kGroundWidth;
  canvas_.Sprite(kArt3DWater, state_.HexX(x, y), state_.HexY(x, y) + GroundOffset(), kGroundWidth, kWaterHeight, column,
                 shallow ? kWaterHeight : 0);
  if (season_ != kFrozenSeason) DrawFords(x, y);
  DrawShore(x, y);
}

void Terrain3DDrawer::DrawFords(int x, int y) const {
  const DirectionSet paths = map_.HexsideFeatures(x, y, HexsideFeature::Path);
  const int across = state_.HalfColumnPitch() / 2;
  const int high = state_.HalfHexHeight() / 2;
  const int low = state_.HalfHexHeight() / 4;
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
  DirectionSet land;
  for (HexDirection side = HexDirection::Up; side.IsValid(); side.Next()) {
    const HexCoor neighbour = NeighbourHex(map_, side, x, y);
    if (IsOnMap(neighbour) && !map_.IsWater(neighbour.x, neighbour.y)) land.Add(side);
  }
  for (const ShorePiece& piece : ShorePieces3D(land)) {
    canvas_.Sprite(kArt3DHexEdges, state_.HexX(x, y) + Z(piece.dx), state_.HexY(x, y) + Z(piece.dy), piece.width,
                   piece.height, piece.sourceX, piece.sourceY);
  }
  if (land.Contains(HexDirection::Up) || land.Contains(HexDirection::UpLeft) || land.Contains(HexDirection::UpRight)) {
    DrawSlopes(x, y, true);
  }
  const auto waterNotLower = [&](HexCoor hex) {
    return IsOnMap(hex) && map_.IsWater(hex.x, hex.y) && map_.ElevationLevel(hex.x, hex.y) >= map_.ElevationLevel(x, y);
  };
  const HexCoor upLeft = NeighbourHex(map_, HexDirection::UpLeft, x, y);
  if (waterNotLower(upLeft)) DrawSlopes(upLeft.x, upLeft.y, false);
  const HexCoor upRight = NeighbourHex(map_, HexDirection::UpRight, x, y);
  if (waterNotLower(upRight)) DrawSlopes(upRight.x, upRight.y, true);
}

void Terrain3DDrawer::DrawOutline(int x, int y) const {
  if (state_.showOutlines) canvas_.HexOutline(x, y);
}

void Terrain3DDrawer::DrawFeatures(int x, int y) const {
  const TerrainType terrain = map_.Terrain(x, y);
  if ((IsWooded(terrain) || terrain == TerrainType::Village) && !state_.RoadSides(x, y).IsEmpty()) {
    DrawRoadFeature(x, y);
    return;
  }
  const int row = FeatureRow(terrain);
  if (row < 0) return;
  const bool trees = IsWooded(terrain);
  const int height = trees ? kGroundHeight : kFeatureHeight;
  canvas_.Sprite(trees ? kArt3DTrees : kArt3DFeatures, state_.HexX(x, y), state_.HexY(x, y) - GroundOffset(), kGroundWidth,
                 height, VariantCell(x, y) * kGroundWidth, row * height);
}

// Trees and houses laid out to leave the roads through the hex free.
void Terrain3DDrawer::DrawRoadFeature(int x, int y) const {
  const TerrainType terrain = map_.Terrain(x, y);
  int variant = 0;
  int baseRow = 0;
  int family = kArt3DTrees;
  int height = kGroundHeight;
  int lift = 0;
  if (terrain == TerrainType::Forest) {
    variant = state_.ForestVariant(x, y);
    baseRow = 2;
  } else if (terrain == TerrainType::Orchard) {
    variant = state_.OrchardVariant(x, y);
    baseRow = 5;
  } else {
    variant = state_.VillageVariant(x, y);
    baseRow = kRoadVillageBaseRow;
    family = kArt3DFeatures;
    height = kFeatureHeight;
    lift = GroundOffset();
  }
  canvas_.Sprite(family, state_.HexX(x, y), state_.HexY(x, y) - lift, kGroundWidth, height,
                 variant % kRoadCellsPerRow * kGroundWidth, (baseRow + variant / kRoadCellsPerRow) * height);
}

void Terrain3DDrawer::DrawRoads(int x, int y, int pass) const {
  using F = HexsideFeature;
  if (pass == 0) {
    if (!map_.IsWater(x, y)) DrawRoadFamily(x, y, F::Path, F::Road, kArt3DPaths);
    DrawRoadFamily(x, y, F::Road, F::Pike, kArt3DRoads);
    DrawRoadFamily(x, y, F::Pike, F::Road, kArt3DMain);
    DrawRoadFamily(x, y, F::Rail, F::Rail, kArt3DRails);
  }
  DrawWatercourse(x, y, F::Stream, F::Creek, kArt3DStreams, pass);
  DrawWatercourse(x, y, F::Creek, F::Stream, kArt3DCreeks, pass);
}

void Terrain3DDrawer::DrawRoadFamily(int x, int y, HexsideFeature first, HexsideFeature second, int family) const {
  const int cell = RoadFamilyCell(map_, x, y, first, second);
  if (cell < 0) return;
  canvas_.Sprite(family, state_.HexX(x, y), state_.HexY(x, y), kRoadWidth, kRoadHeight,
                 cell % kRoadCellsPerRow * kRoadWidth, cell / kRoadCellsPerRow * kRoadHeight);
}

void Terrain3DDrawer::DrawWatercourse(int x, int y, HexsideFeature feature, HexsideFeature companion, int family,
                                      int pass) const {
  if (map_.HexsideFeatures(x, y, feature).IsEmpty()) return;
  for (const int piece : WatercoursePieces3D(map_, x, y, feature, companion, pass)) {
    const MapPoint offset = WatercoursePieceOffset(piece);
    const MapPoint cell = WatercoursePieceCell(piece);
    canvas_.Sprite(family, state_.HexX(x, y) + Z(offset.x), state_.HexY(x, y) + Z(offset.y), kWatercoursePieceWidth,
                   kWatercoursePieceHeight, cell.x, cell.y);
  }
}
