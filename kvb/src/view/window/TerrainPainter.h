#pragma once

#include "kvb/src/view/geometry/MapPoint.h"

class MapSprites;
class MapState;
class wxBrush;
class wxDC;
struct HexRange;

// Paints the terrain of a map rectangle from the art sheets: the black margins, then in 2D
// the flat terrain layers (DrawLayers2D), in 3D each raised hex from back to front with
// its ground and features; then the grid lines and contours when they are shown.
class TerrainPainter {
public:
  TerrainPainter(const MapState& state, const MapSprites& sprites) : state_(state), sprites_(sprites) {}

  void Paint(wxDC& dc, const MapRect& area) const;

private:
  void FillMargins(wxDC& dc, const MapRect& area) const;
  void PaintHexes3D(wxDC& dc, const HexRange& range) const;
  void PaintOutlines(wxDC& dc, const HexRange& range) const;
  void PaintContours(wxDC& dc, const HexRange& range) const;

  const MapState& state_;
  const MapSprites& sprites_;
};
