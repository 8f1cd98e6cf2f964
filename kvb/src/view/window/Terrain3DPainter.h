#pragma once

#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/terrain3d/TerrainCanvas3D.h"

class ClipRegionStack;
class HexClipRegions3D;
class LineBatch;
class LineStamps;
class MapSprites;
class MapState;
class PaintedMapPicture;
class wxDC;
struct HexRange;

// Paints the terrain of a map rectangle in the raised 3D zooms on a device context: the
// map's pre-painted picture when it has one, else every hex from back to front from the
// art sheets; then the grid lines and contours when they are shown.
class Terrain3DPainter : public TerrainCanvas3D {
public:
  Terrain3DPainter(wxDC& dc, const MapState& state, const MapSprites& sprites, ClipRegionStack& clips,
                   HexClipRegions3D& hexClips, int season)
      : dc_(dc), state_(state), sprites_(sprites), clips_(clips), hexClips_(hexClips), season_(season) {}

  void Paint(const MapRect& area, const PaintedMapPicture& picture);
  // The same on a context whose area is black and unclipped, as a fresh picture is: without
  // a pre-painted picture the hexes are laid over a picture in memory and painted at once.
  void PaintOnBlack(const MapRect& area, const PaintedMapPicture& picture, LineStamps& stamps);
  // The terrain feature of one hex (trees, houses) again, over what was drawn after it.
  void PaintFeature(const MapRect& area, int x, int y);

  void Sprite(int family, int centreX, int centreY, int width, int height, int sourceX, int sourceY) override;
  void HexOutline(int x, int y) override;
  void PushHexClip(int x, int y) override;
  void PopClip() override;

  // Whether a cell centred there can reach the area being painted: the range of raised hexes
  // reaches rows above and below the area, and most of their cells would be clipped away
  // whole, so they are not drawn at all.
  static bool CellTouches(int zoom, const MapRect& area, int centreX, int centreY, int width, int height);

private:
  void PaintContours(const HexRange& range);
  // Strokes the lines in the raised zooms' grid pen.
  void StrokeGrid(LineBatch& lines);

  wxDC& dc_;
  const MapState& state_;
  const MapSprites& sprites_;
  ClipRegionStack& clips_;
  HexClipRegions3D& hexClips_;
  int season_;
  MapRect area_;
};
