#pragma once

#include "kvb/src/view/RgbColour.h"
#include "kvb/src/view/geometry/MapPoint.h"

class LineBatch;
class LineStamps;
class MapSprites;
class MapState;
class PixelSpriteCanvas;
class wxBrush;
class wxDC;
struct HexRange;

// Paints the terrain of a map rectangle in the 2D zooms from the art sheets: the black
// margins, then the flat terrain layers (DrawLayers2D); then the grid lines and contours
// when they are shown. The margins and contours serve the 3D zooms too.
class TerrainPainter {
public:
  TerrainPainter(const MapState& state, const MapSprites& sprites) : state_(state), sprites_(sprites) {}

  void Paint(wxDC& dc, const MapRect& area) const;
  // The same on a context whose area is black and unclipped, as a fresh picture is: the
  // flat layers and the grid are laid over a picture in memory and painted at once where
  // the zoom draws every cell at its own size.
  void PaintOnBlack(wxDC& dc, const MapRect& area, LineStamps& stamps) const;
  void FillMargins(wxDC& dc, const MapRect& area) const;
  void PaintContours(wxDC& dc, const HexRange& range) const;
  // Adds the grid lines of one hex, one line per edge: a polyline crossing the edge of the
  // picture being painted comes out a level or two different along all its rows, so a
  // picture painted in parts would not match one painted whole.
  void AddHexGridLines(LineBatch& lines, int x, int y) const;
  // Lays the same lines of one hex over a picture in memory, each as the renderer strokes it.
  void DrawHexGridLines(PixelSpriteCanvas& canvas, LineStamps& stamps, int x, int y, RgbColour colour) const;

private:
  void PaintLines(wxDC& dc, const HexRange& range) const;
  void PaintOutlines(wxDC& dc, const HexRange& range) const;
  // Calls line(from, to) for each grid line of the hexes of the range, column by column.
  template <typename Line>
  void ForEachGridLine(const HexRange& range, Line line) const;
  template <typename Line>
  void ForEachHexGridLine(int x, int y, Line line) const;

  const MapState& state_;
  const MapSprites& sprites_;
};
