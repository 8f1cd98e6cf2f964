#include <algorithm>
#include <cstdlib>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/terrain3d/NeighbourHex.h"
#include "kvb/src/view/terrain3d/TerrainCanvas3D.h"
#include "kvb/src/view/terrain3d/Terrain3DDrawer.h"

namespace {

using D = HexDirection;

constexpr int kSlopeCell = 120;
constexpr int kHexsideWidth = 81;
constexpr int kHexsideHeight = 39;
constexpr int kBridgeWidth = 71;
constexpr int kBridgeHeight = 46;

// The three upper sides in the order the slopes and slope roads take them, with the sheet
// columns of their slope cells (rising, falling) and of their slope roads.
struct UpperSide {
  D side;
  int rising, falling, road;
};
constexpr UpperSide kUpperSides[] = {{D::UpRight, 1, 3, 1}, {D::Up, 0, 5, 0}, {D::UpLeft, 2, 4, 2}};

// The first road class on the side and its row block in the slope road sheet.
int SlopeRoadKind(const HexGrid& map, int x, int y, D side) {
  struct Kind {
    HexsideFeature feature;
    int block;
  };
  static constexpr Kind kKinds[] = {
      {HexsideFeature::Path, 2}, {HexsideFeature::Road, 1}, {HexsideFeature::Pike, 0}, {HexsideFeature::Rail, 3}};
  for (const Kind& kind : kKinds) {
    if (map.HexsideFeatures(x, y, kind.feature).Contains(side)) return kind.block;
  }
  return -1;
}

// The hexside feature sheet columns (x on the "100" scale) by side, and the embankment's
// upper pieces.
int HexsideColumn(D side) {
  if (side == D::UpLeft || side == D::DownRight) return 0;
  if (side == D::Up || side == D::Down) return kHexsideWidth;
  return 2 * kHexsideWidth;
}

bool IsUpper(D side) { return side == D::UpLeft || side == D::Up || side == D::UpRight; }

}  // namespace

// Slope faces between this hex and the higher or lower hexes behind it. A hex that rises
// behind the slope has its front parts drawn again, so the slope does not cover them.
void Terrain3DDrawer::DrawSlopes(int x, int y, bool withUpSide) const {
  const int elevation = map_.ElevationLevel(x, y);
  for (const UpperSide& upper : kUpperSides) {
    if (upper.side == D::Up && !withUpSide) continue;
    const HexCoor neighbour = NeighbourHex(map_, upper.side, x, y);
    if (!IsOnMap(neighbour)) continue;
    const int difference = map_.ElevationLevel(neighbour.x, neighbour.y) - elevation;
    if (difference == 0) continue;
    const bool bothWater = map_.IsWater(x, y) && map_.IsWater(neighbour.x, neighbour.y);
    const int row = std::min(std::abs(difference), 4) - 1 + (bothWater ? 0 : 4);
    const int column = difference > 0 ? upper.rising : upper.falling;
    const MapPoint centre = SlopeCentre(x, y, upper.side);
    canvas_.Sprite(kArt3DSlopes, centre.x, centre.y, kSlopeCell, kSlopeCell, column * kSlopeCell, row * kSlopeCell);
    if (difference > 0) RedrawOverSlope(neighbour, upper.side);
  }
}

MapPoint Terrain3DDrawer::SlopeCentre(int x, int y, HexDirection side) const {
  const int cx = state_.HexX(x, y);
  const int cy = state_.HexY(x, y);
  if (side == D::Up) return {cx, cy - state_.HalfHexHeight()};
  return {cx + (side == D::UpRight ? 1 : -1) * state_.HalfColumnPitch(), cy - Z(30)};
}

void Terrain3DDrawer::RedrawOverSlope(HexCoor higher, HexDirection side) const {
  DrawOutline(higher.x, higher.y);
  canvas_.PushHexClip(higher.x, higher.y);
  if (side == D::Up) {
    DrawFeatures(higher.x, higher.y);
    DrawHexsides(higher.x, higher.y, Sides::DownOnly);
  } else {
    DrawWatercourse(higher.x, higher.y, HexsideFeature::Stream, HexsideFeature::Creek, kArt3DStreams, 1);
    DrawFeatures(higher.x, higher.y);
    DrawHexsides(higher.x, higher.y, Sides::Lower);
  }
  canvas_.PopClip();
}

// A road that climbs to a higher hex behind shows on the slope between them.
void Terrain3DDrawer::DrawSlopeRoads(int x, int y) const {
  if (map_.IsWater(x, y)) return;
  const int elevation = map_.ElevationLevel(x, y);
  for (const UpperSide& upper : kUpperSides) {
    const HexCoor neighbour = NeighbourHex(map_, upper.side, x, y);
    if (!IsOnMap(neighbour)) continue;
    const int difference = map_.ElevationLevel(neighbour.x, neighbour.y) - elevation;
    if (difference <= 0 || !map_.HasRoadBetween(x, y, neighbour.x, neighbour.y) ||
        !map_.HasRoadBetween(neighbour.x, neighbour.y, x, y)) {
      continue;
    }
    const int kind = SlopeRoadKind(map_, x, y, upper.side);
    const MapPoint centre = SlopeCentre(x, y, upper.side);
    canvas_.Sprite(kArt3DSlopesRoads, centre.x, centre.y, kSlopeCell, kSlopeCell, upper.road * kSlopeCell,
                   (3 * kind + std::min(difference, 3) - 1) * kSlopeCell);
  }
}

void Terrain3DDrawer::DrawHexsides(int x, int y, Sides sides) const {
  struct Row {
    HexsideFeature feature;
    int row;
  };
  static constexpr Row kRows[] = {{HexsideFeature::Embank, 5}, {HexsideFeature::Wall, 3}, {HexsideFeature::Hedge, 4},
                                  {HexsideFeature::High, 0},   {HexsideFeature::Gate, 1}, {HexsideFeature::Fort, 2},
                                  {HexsideFeature::Fence, 6}};
  for (const Row& row : kRows) DrawHexsideFeature(x, y, row.feature, row.row, sides);
  if (sides == Sides::Upper) DrawBridges(x, y);
}

// A side shared by two hexes is drawn once: an upper side by this hex unless the hex behind
// is higher, a lower side only where the hex in front is lower or off the map. Embankments
// and forts belong to their own hex and are drawn on every side that holds them.
void Terrain3DDrawer::DrawHexsideFeature(int x, int y, HexsideFeature feature, int row, Sides sides) const {
  static constexpr D kUpper[] = {D::UpLeft, D::Up, D::UpRight};
  static constexpr D kLower[] = {D::DownRight, D::DownLeft, D::Down};
  static constexpr D kDown[] = {D::Down};
  const DirectionSet held = map_.HexsideFeatures(x, y, feature);
  if (held.IsEmpty()) return;
  const bool ownSides = HexsideFeatureCrossingClass(feature) != 0;
  const bool embankment = feature == HexsideFeature::Embank;
  const int elevation = map_.ElevationLevel(x, y);
  const int cx = state_.HexX(x, y);
  const int cy = state_.HexY(x, y);
  const auto draw = [&](D side) {
    if (!held.Contains(side)) return;
    const HexCoor neighbour = NeighbourHex(map_, side, x, y);
    const bool exists = IsOnMap(neighbour);
    const int across = exists ? map_.ElevationLevel(neighbour.x, neighbour.y) : elevation;
    if (!ownSides && (IsUpper(side) ? exists && across > elevation : exists && across >= elevation)) return;
    const int sign = (side == D::UpRight || side == D::DownRight) ? 1 : (side == D::Up || side == D::Down ? 0 : -1);
    MapPoint centre{cx + sign * state_.HalfColumnPitch(),
                    side == D::Up ? cy - state_.HalfHexHeight()
                    : side == D::Down ? cy + state_.HalfHexHeight()
                    : IsUpper(side)  ? cy - Z(19)
                                     : cy + Z(13)};
    int column = HexsideColumn(side);
    if (embankment && IsUpper(side)) {
      // The embankment's upper pieces lean back into the hex.
      if (side == D::UpLeft && !exists) return;
      column += 3 * kHexsideWidth;
      centre.x -= sign * Z(7);
      centre.y += side == D::Up ? Z(9) : Z(5);
    } else if (embankment) {
      centre.x -= sign * Z(5);
      if (side == D::Down) centre.y -= Z(5);
    }
    canvas_.Sprite(kArt3DBlocked, centre.x, centre.y, kHexsideWidth, kHexsideHeight, column, row * kHexsideHeight);
  };
  switch (sides) {
    case Sides::Upper: std::for_each(std::begin(kUpper), std::end(kUpper), draw); break;
    case Sides::Lower: std::for_each(std::begin(kLower), std::end(kLower), draw); break;
    case Sides::DownOnly: std::for_each(std::begin(kDown), std::end(kDown), draw); break;
  }
}

// Raised bridges on the upper sides toward a level hex or the map's edge: streams are bridged
// where a pike crosses; creeks where a road or path crosses, and again where a pike does.
void Terrain3DDrawer::DrawBridges(int x, int y) const {
  struct BridgeSide {
    D side;
    int column, dx, dy;
  };
  static constexpr BridgeSide kSides[] = {{D::Up, 0, 0, -12}, {D::UpRight, 1, 31, -6}, {D::UpLeft, 2, -31, -6}};
  const auto holds = [&](HexsideFeature feature, D side) { return map_.HexsideFeatures(x, y, feature).Contains(side); };
  for (const BridgeSide& bridge : kSides) {
    const HexCoor neighbour = NeighbourHex(map_, bridge.side, x, y);
    if (IsOnMap(neighbour) && map_.ElevationLevel(neighbour.x, neighbour.y) != map_.ElevationLevel(x, y)) continue;
    int count = 0;
    if (holds(HexsideFeature::Stream, bridge.side) && holds(HexsideFeature::Pike, bridge.side)) ++count;
    if (holds(HexsideFeature::Creek, bridge.side)) {
      if (holds(HexsideFeature::Road, bridge.side) || holds(HexsideFeature::Path, bridge.side)) ++count;
      if (holds(HexsideFeature::Pike, bridge.side)) ++count;
    }
    for (int i = 0; i < count; ++i) {
      canvas_.Sprite(kArt3DBridgeS, state_.HexX(x, y) + Z(bridge.dx), state_.HexY(x, y) + Z(bridge.dy), kBridgeWidth,
                     kBridgeHeight, bridge.column * kBridgeWidth, 0);
    }
  }
}
