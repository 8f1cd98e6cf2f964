#pragma once

#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/terrain3d/TerrainCanvas3D.h"

class ClipRegionStack;
class HexClipRegions3D;
class LineBatch;
class MapSprites;
class MapState;
class PaintedMapPicture;
class wxDC;

// Paints the terrain of a map rectangle in the raised 3D zooms on a device context: the
// map's pre-painted picture when it has one, else every hex from back to front from the
// art sheets; then the grid lines and contours when they are shown.
class Terrain3DPainter : public TerrainCanvas3D {
public:
  Terrain3DPainter(wxDC& dc, const MapState& state, const MapSprites& sprites, ClipRegionStack& clips,
                   HexClipRegions3D& hexClips, int season)
      : dc_(dc), state_(state), sprites_(sprites), clips_(clips), hexClips_(hexClips), season_(season) {}

  void Paint(const MapRect& area, const PaintedMapPicture& picture);
  // The terrain feature of one hex (trees, houses) again, over what was drawn after it.
  void PaintFeature(const MapRect& area, int x, int y);

  void Sprite(int family, int centreX, int centreY, int width, int height, int sourceX, int sourceY) override;
  void HexOutline(int x, int y) override;
  void PushHexClip(int x, int y) override;
  void PopClip() override;

private:
  // Strokes the lines in the raised zooms' grid pen.
  void StrokeGrid(LineBatch& lines);
  // Whether a cell centred there can reach the area being painted.
  bool Touches(int centreX, int centreY, int width, int height) const;

  wxDC& dc_;
  const MapState& state_;
  const MapSprites& sprites_;
  ClipRegionStack& clips_;
  HexClipRegions3D& hexClips_;
  int season_;
  MapRect area_;
};
