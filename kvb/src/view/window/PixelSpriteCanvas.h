#pragma once

#include <wx/image.h>

#include "kvb/src/view/RgbColour.h"
#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/terrain/SpriteCanvas.h"

class LineStamps;
class MapSprites;
class wxDC;

// Lays the cells the terrain layers choose over a black picture of a map rectangle in
// memory and paints the picture at once: one copy instead of one renderer call a cell,
// the same to the pixel. Only for zooms that draw every cell at its own size.
class PixelSpriteCanvas : public SpriteCanvas {
public:
  PixelSpriteCanvas(const MapSprites& sprites, const MapRect& area);

  void Draw(const SpriteCell& cell) override;
  // Lays only the part of the cell inside the rectangle (map pixels), as a clip to it does.
  void Draw(const SpriteCell& cell, const MapRect& within);
  // Lays a line (map pixels) over the picture as the renderer strokes it.
  void DrawLine(LineStamps& stamps, MapPoint from, MapPoint to, RgbColour colour, int penWidth);
  // Paints the picture over the area of the context (map pixels, as its origin places them).
  void PaintInto(wxDC& dc) const;

private:
  const MapSprites& sprites_;
  MapPoint origin_;
  wxImage picture_;
};
