#include "kvb/src/view/overlay/ShadeSprites.h"

#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"

namespace {

constexpr int kFlatCellWidth = 36;
constexpr int kFlatCellHeight = 30;
constexpr int kFlatShadeRow = 480;
constexpr int kRaisedCellWidth = 150;
constexpr int kRaisedFaceHeight = 64;
constexpr int kRaisedCellHeight = 94;
constexpr int kRaisedShadeRow = 1504;

int RoundUpToEven(int v) { return v + (v & 1); }

// The flat shades lie on the hex centre; the odd rows of zoom 0 and the odd columns of
// zoom 1 sit a pixel off so that neighbouring shades meet without a gap or an overlap.
MapPoint FlatShadeCentre(const MapState& state, int x, int y) {
  MapPoint centre{state.HexX(x, y), state.HexY(x, y)};
  if (state.Zoom() == kZoom2DExtremeOut && (y & 1) != 0) --centre.x;
  if (state.Zoom() == kZoom2DOut && (x & 1) != 0) --centre.y;
  return centre;
}

MapPoint RaisedShadeCentre(const MapState& state, int x, int y) {
  return {RoundUpToEven(state.HexX(x, y)), RoundUpToEven(state.HexY(x, y))};
}

}  // namespace

SpriteCell HighlightShadeSprite(const MapState& state, int x, int y) {
  if (state.Is3D()) {
    const int column = state.Zoom() == kZoom3DOut ? 2 : 1;
    return {kArt3DGround, RaisedShadeCentre(state, x, y), kRaisedCellWidth, kRaisedFaceHeight,
            column * kRaisedCellWidth, kRaisedShadeRow};
  }
  const int column = state.Zoom() == kZoom2DOut ? 1 : 2;
  return {kArt2DFeatures, FlatShadeCentre(state, x, y), kFlatCellWidth, kFlatCellHeight, column * kFlatCellWidth,
          kFlatShadeRow};
}

// The raised shade covers the face and the skirt below it: its centre lies the ground
// offset below the hex centre.
SpriteCell NightShadeSprite(const MapState& state, int x, int y, int shade) {
  if (state.Is3D()) {
    MapPoint centre = RaisedShadeCentre(state, x, y);
    centre.y += state.Zoom() == kZoom3DOut ? 8 : 15;
    return {kArt3DGround, centre, kRaisedCellWidth, kRaisedCellHeight, shade * kRaisedCellWidth, kRaisedShadeRow};
  }
  return {kArt2DFeatures, FlatShadeCentre(state, x, y), kFlatCellWidth, kFlatCellHeight, shade * kFlatCellWidth,
          kFlatShadeRow};
}
