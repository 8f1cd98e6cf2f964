/*
 * Turns a cell given at the "100" scale into source and destination rectangles for a zoom, and
 * supplies the sprite sizes that are looked up per zoom instead of scaled. PlaceSprite halves or
 * doubles the cell first, then centres the result on the given point.
 */
#include "kvb/src/view/art/SpritePlacement.h"

#include <array>

#include "kvb/src/view/geometry/ZoomLevel.h"

SpritePlacement PlaceSprite(int zoom, bool hasLargeSheet, int centreX, int centreY, int width, int height,
                            int sourceX, int sourceY) {
  SpritePlacement placement;
  if (zoom == kZoom2DExtremeOut || zoom == kZoom3DOut) {
    placement.member = 1;
    width /= 2;
    height /= 2;
    sourceX /= 2;
    sourceY /= 2;
  } else if (zoom == kZoom2DNormal && hasLargeSheet) {
    placement.member = 2;
    width *= 2;
    height *= 2;
    sourceX *= 2;
    sourceY *= 2;
  } else if (zoom == kZoom2DNormal) {
    // The source stays at its "100" size while the destination reaches a full width and height to
    // each side: a 36 by 30 cell fills 72 by 60 pixels.
    placement.destination = {centreX - width, centreY - height, centreX + width, centreY + height};
    placement.source = {sourceX, sourceY, sourceX + width, sourceY + height};
    return placement;
  }
  // Halves are truncated, so an odd width of 61 lies 30 pixels left of the centre and 31 right.
  const int left = centreX - width / 2;
  const int top = centreY - height / 2;
  placement.destination = {left, top, left + width, top + height};
  placement.source = {sourceX, sourceY, sourceX + width, sourceY + height};
  return placement;
}

int ZoomScale(int zoom, int n) {
  if (zoom == kZoom2DExtremeOut || zoom == kZoom3DOut) return n / 2;
  if (zoom == kZoom2DNormal) return 2 * n;
  return n;
}

namespace {

int ByZoom(int zoom, const std::array<int, kZoomLevelCount>& values, int unknown) {
  if (zoom < 0 || zoom >= kZoomLevelCount) return unknown;
  return values[zoom];
}

}  // namespace

int BridgeWidth(int zoom, bool hasLargeSheet) {
  return ByZoom(zoom, {16, 32, hasLargeSheet ? 64 : 32, 68, 136}, 32);
}

int BridgeHeight(int zoom, bool hasLargeSheet) {
  return ByZoom(zoom, {16, 32, hasLargeSheet ? 64 : 32, 39, 78}, 32);
}

int SymbolCellSize(int zoom) { return ByZoom(zoom, {32, 32, 64, 96, 192}, 0); }

MapPoint SymbolCellOrigin(int zoom, int index) {
  constexpr int kCellsPerRow = 12;
  const int size = SymbolCellSize(zoom);
  return {index % kCellsPerRow * size, index / kCellsPerRow * size};
}
