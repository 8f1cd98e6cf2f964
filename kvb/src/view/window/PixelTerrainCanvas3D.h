#pragma once

#include <vector>

#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/terrain3d/TerrainCanvas3D.h"
#include "kvb/src/view/window/PixelSpriteCanvas.h"

class HexClipRegions3D;
class LineStamps;
class MapSprites;
class MapState;
class wxDC;

// Lays the raised terrain's cells and grid outlines over a black picture of a map rectangle
// in memory, under the hexes' clips, and paints the picture at once: the same to the pixel
// as Terrain3DPainter drawing them one by one on a context, without a renderer call for
// each cell and each line.
class PixelTerrainCanvas3D : public TerrainCanvas3D {
public:
  PixelTerrainCanvas3D(const MapState& state, const MapSprites& sprites, LineStamps& stamps, HexClipRegions3D& hexClips,
                       const MapRect& area);

  void Sprite(int family, int centreX, int centreY, int width, int height, int sourceX, int sourceY) override;
  void HexOutline(int x, int y) override;
  void PushHexClip(int x, int y) override;
  void PopClip() override;
  // Paints the picture over the area of the context (map pixels, as its origin places them).
  void PaintInto(wxDC& dc) const { canvas_.PaintInto(dc); }

private:
  const MapState& state_;
  const MapSprites& sprites_;
  LineStamps& stamps_;
  HexClipRegions3D& hexClips_;
  MapRect area_;
  PixelSpriteCanvas canvas_;
  std::vector<std::vector<MapRect>> clips_;  // each pushed clip as its rectangles, cut to the one below it
};
