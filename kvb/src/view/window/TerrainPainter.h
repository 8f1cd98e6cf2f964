#pragma once

#include "kvb/src/view/geometry/MapPoint.h"

class MapSprites;
class MapState;
class wxBrush;
class wxDC;
struct HexRange;

// Paints the terrain of a map rectangle in the 2D zooms from the art sheets: the black
// margins, then the ground, features and roads layer by layer; then the grid lines and
// contours when they are shown. The margins and contours serve the 3D zooms too.
class TerrainPainter {
public:
  TerrainPainter(const MapState& state, const MapSprites& sprites) : state_(state), sprites_(sprites) {}

  void Paint(wxDC& dc, const MapRect& area) const;
  void FillMargins(wxDC& dc, const MapRect& area) const;
  void PaintContours(wxDC& dc, const HexRange& range) const;

private:
  void PaintLayers2D(wxDC& dc, const HexRange& range) const;
  void PaintGround2D(wxDC& dc, int x, int y) const;
  void PaintFeature2D(wxDC& dc, int x, int y, bool lastPass) const;
  void PaintRoads2D(wxDC& dc, int x, int y) const;
  void PaintRoadFamily2D(wxDC& dc, int x, int y, int first, int second, int family) const;
  void PaintOutlines(wxDC& dc, const HexRange& range) const;
  int VariantCell(int x, int y) const;

  const MapState& state_;
  const MapSprites& sprites_;
};
