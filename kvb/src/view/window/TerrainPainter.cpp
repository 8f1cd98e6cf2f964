/*
 * Asks MapState for the range of hexes under a map rectangle and paints that range in a fixed
 * order: terrain layers, grid lines, contours, so that later lines lie over earlier work. One path
 * draws straight on the device context; the other composes cells and grid in a PixelSpriteCanvas
 * and puts the result on the context in one go. Both take their grid from ForEachHexGridLine, so
 * they draw the same edges. The class holds just references to the map state and the sprites,
 * which must outlive it.
 */
#include "kvb/src/view/window/TerrainPainter.h"

#include <algorithm>

#include <wx/dc.h>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapPenOptions.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/geometry/ZoomLevel.h"
#include "kvb/src/view/terrain/TerrainLayers2D.h"
#include "kvb/src/view/window/DcSpriteCanvas.h"
#include "kvb/src/view/window/LineBatch.h"
#include "kvb/src/view/window/LineStamps.h"
#include "kvb/src/view/window/MapSprites.h"
#include "kvb/src/view/window/PixelSpriteCanvas.h"
#include "kvb/src/view/window/WxColour.h"

void TerrainPainter::Paint(wxDC& dc, const MapRect& area) const {
  FillMargins(dc, area);
  const HexRange range = state_.VisibleHexRange(area.left, area.top, area.Width(), area.Height());
  // An area beyond the map has no hexes, so the black margins painted above are the whole result.
  if (range.columns <= 0 || range.rows <= 0) return;
  DcSpriteCanvas canvas(dc, sprites_);
  DrawLayers2D(state_, range, canvas);
  PaintLines(dc, range);
}

void TerrainPainter::PaintOnBlack(wxDC& dc, const MapRect& area, LineStamps& stamps) const {
  // Only this zoom stretches cells (of families without a "200" sheet).
  if (state_.Zoom() == kZoom2DNormal) {
    Paint(dc, area);
    return;
  }
  const HexRange range = state_.VisibleHexRange(area.left, area.top, area.Width(), area.Height());
  if (range.columns <= 0 || range.rows <= 0) return;
  // The picture starts black, as the margins are painted.
  PixelSpriteCanvas canvas(sprites_, area);
  DrawLayers2D(state_, range, canvas);
  // The grid goes into the picture in memory, with the same colour and width of 1 as in
  // PaintOutlines, so that PaintInto delivers cells and grid together.
  if (state_.showOutlines) {
    const RgbColour colour = MapPenOptions::GridColour(false);
    ForEachGridLine(range, [&](MapPoint from, MapPoint to) { canvas.DrawLine(stamps, from, to, colour, 1); });
  }
  canvas.PaintInto(dc);
  // Contours are stroked on the context itself, so they must follow PaintInto or the picture would
  // cover them.
  if (state_.showContours) PaintContours(dc, range);
}

void TerrainPainter::PaintLines(wxDC& dc, const HexRange& range) const {
  if (state_.showOutlines) PaintOutlines(dc, range);
  if (state_.showContours) PaintContours(dc, range);
}

// Black where no hex will be drawn: above the first row, below the last, left and right.
void TerrainPainter::FillMargins(wxDC& dc, const MapRect& area) const {
  const HexGrid& map = *state_.Map();
  // With a hex height of 48, a half height of 24, no top margin and 20 map rows, top is 48 and
  // bottom is 24 + 17 * 48 = 840; black goes above 48 and from 840 down.
  const int top = state_.HexHeight() + state_.TopMargin();
  const int bottom = state_.TopMargin() + state_.HalfHexHeight() + (map.Height() - 3) * state_.HexHeight();
  const int left = state_.ColumnPitch();
  const int right = map.Width() * state_.ColumnPitch();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  // Bands with no width or height are dropped here, so the calls below need not check whether the
  // area reaches a given margin.
  const auto band = [&dc](int x0, int y0, int x1, int y1) {
    if (x1 > x0 && y1 > y0) dc.DrawRectangle(x0, y0, x1 - x0, y1 - y0);
  };
  // An area that starts above the top limit may also reach the other margins, so it goes on to the
  // three bands below; one wholly inside the limits returns without drawing.
  if (area.top < top) {
    band(area.left, area.top, area.right, std::min(area.bottom, top));
  } else if (area.bottom <= bottom && area.left >= left && area.right <= right) {
    return;
  }
  band(area.left, std::max(area.top, bottom), area.right, area.bottom);
  band(area.left, area.top, std::min(area.right, left), area.bottom);
  band(std::max(area.left, right), area.top, area.right, area.bottom);
}

void TerrainPainter::PaintOutlines(wxDC& dc, const HexRange& range) const {
  // Stroke is given no colour or width, so the pen has to be set on the context before it.
  dc.SetPen(wxPen(ToWxColour(MapPenOptions::GridColour(false)), 1));
  LineBatch lines;
  ForEachGridLine(range, [&lines](MapPoint from, MapPoint to) { lines.Add(from, to); });
  lines.Stroke(dc);
}

void TerrainPainter::AddHexGridLines(LineBatch& lines, int x, int y) const {
  ForEachHexGridLine(x, y, [&lines](MapPoint from, MapPoint to) { lines.Add(from, to); });
}

void TerrainPainter::DrawHexGridLines(PixelSpriteCanvas& canvas, LineStamps& stamps, int x, int y,
                                      RgbColour colour) const {
  ForEachHexGridLine(x, y, [&](MapPoint from, MapPoint to) { canvas.DrawLine(stamps, from, to, colour, 1); });
}

template <typename Line>
void TerrainPainter::ForEachGridLine(const HexRange& range, Line line) const {
  for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
    for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) ForEachHexGridLine(x, y, line);
  }
}

template <typename Line>
void TerrainPainter::ForEachHexGridLine(int x, int y, Line line) const {
  const HexGridOutlinePath path = state_.HexGridOutline(x, y);
  // A path of n points gives n - 1 lines: four points make three. The test on i + 1 also leaves a
  // path of no points or one point without lines.
  for (int i = 0; i + 1 < path.count; ++i) line(path.points[i], path.points[i + 1]);
  const HexBottomEdgePath bottom = state_.HexBottomEdge(x, y);
  if (bottom.drawn) line(bottom.points[0], bottom.points[1]);
}

void TerrainPainter::PaintContours(wxDC& dc, const HexRange& range) const {
  static const wxColour kColours[] = {{115, 74, 0}, {85, 107, 47}, {100, 100, 100}};
  // Settings out of range fall back to the nearest valid one: colour 5 takes the last entry, and
  // widths 0 to 2 become pens 1 to 3 pixels wide.
  dc.SetPen(wxPen(kColours[std::clamp(state_.contourColour, 0, 2)], std::clamp(state_.contourWidth, 0, 2) + 1));
  LineBatch lines;
  for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
    for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) {
      const HexGridOutlinePath path = state_.HexGridOutline(x, y);
      for (int i = 0; i + 1 < path.count; ++i) {
        // drawn[i] belongs to the edge from point i to point i + 1. The grid lines ignore this
        // flag; it picks the edges that carry a contour.
        if (path.drawn[i]) lines.Add(path.points[i], path.points[i + 1]);
      }
      const HexBottomEdgePath bottom = state_.HexBottomEdge(x, y);
      if (bottom.drawn && bottom.contour) lines.Add(bottom.points[0], bottom.points[1]);
    }
  }
  lines.Stroke(dc);
}
