#pragma once

#include "kvb/src/view/geometry/MapPoint.h"

class MapSprites;
class MapState;
class wxBrush;
class wxDC;
struct HexRange;

// Paints the terrain of a map rectangle from the art sheets: the black margins, then in 2D
// the ground, features and roads layer by layer, in 3D each raised hex from back to front
// with its ground and features; then the grid lines and contours when they are shown.
class TerrainPainter {
public:
  TerrainPainter(const MapState& state, const MapSprites& sprites) : state_(state), sprites_(sprites) {}

  void Paint(wxDC& dc, const MapRect& area) const;

private:
  void FillMargins(wxDC& dc, const MapRect& area) const;
  void PaintLayers2D(wxDC& dc, const HexRange& range) const;
  void PaintGround2D(wxDC& dc, int x, int y) const;
  void PaintFeature2D(wxDC& dc, int x, int y, bool lastPass) const;
  void PaintRoads2D(wxDC& dc, int x, int y) const;
  void PaintRoadFamily2D(wxDC& dc, int x, int y, int first, int second, int family) const;
  void PaintHexes3D(wxDC& dc, const HexRange& range) const;
  void PaintOutlines(wxDC& dc, const HexRange& range) const;
  void PaintContours(wxDC& dc, const HexRange& range) const;
  int VariantCell(int x, int y) const;

  const MapState& state_;
  const MapSprites& sprites_;
};
