#include "kvb/src/view/window/TerrainPainter.h"

#include <algorithm>
#include <array>

#include <wx/dc.h>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapPenOptions.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/terrain/TerrainCells2D.h"
#include "kvb/src/view/terrain/TerrainLayers2D.h"
#include "kvb/src/view/window/DcSpriteCanvas.h"
#include "kvb/src/view/window/MapSprites.h"

namespace {

// Cell sizes of the raised sheets on the "100" scale.
constexpr int kGround3DWidth = 150;
constexpr int kGround3DHeight = 94;
constexpr int kWater3DHeight = 93;
constexpr int kFeature3DHeight = 140;

wxPoint ToWx(MapPoint point) { return {point.x, point.y}; }

}  // namespace

void TerrainPainter::Paint(wxDC& dc, const MapRect& area) const {
  FillMargins(dc, area);
  const HexRange range = state_.VisibleHexRange(area.left, area.top, area.Width(), area.Height());
  if (range.columns <= 0 || range.rows <= 0) return;
  if (state_.Is3D()) {
    PaintHexes3D(dc, range);
  } else {
    DcSpriteCanvas canvas(dc, sprites_);
    DrawLayers2D(state_, range, canvas);
    if (state_.showOutlines) PaintOutlines(dc, range);
  }
  if (state_.showContours) PaintContours(dc, range);
}

// Black where no hex will be drawn: above the first row, below the last, left and right.
void TerrainPainter::FillMargins(wxDC& dc, const MapRect& area) const {
  const HexGrid& map = *state_.Map();
  const int top = state_.HexHeight() + state_.TopMargin();
  const int bottom = state_.TopMargin() + state_.HalfHexHeight() + (map.Height() - 3) * state_.HexHeight();
  const int left = state_.ColumnPitch();
  const int right = map.Width() * state_.ColumnPitch();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  const auto band = [&dc](int x0, int y0, int x1, int y1) {
    if (x1 > x0 && y1 > y0) dc.DrawRectangle(x0, y0, x1 - x0, y1 - y0);
  };
  if (area.top < top) {
    band(area.left, area.top, area.right, std::min(area.bottom, top));
  } else if (area.bottom <= bottom && area.left >= left && area.right <= right) {
    return;
  }
  band(area.left, std::max(area.top, bottom), area.right, area.bottom);
  band(area.left, area.top, std::min(area.right, left), area.bottom);
  band(std::max(area.left, right), area.top, area.right, area.bottom);
}

// Back to front: row by row from the top, so that nearer (lower) hexes cover the ones behind.
void TerrainPainter::PaintHexes3D(wxDC& dc, const HexRange& range) const {
  const HexGrid& map = *state_.Map();
  const int groundOffset = state_.Zoom() == kZoom3DOut ? 8 : 15;
  for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) {
    for (int parity : {1, 0}) {  // odd columns stand half a row further back
      for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
        if (x % 2 != parity) continue;
        const int cx = state_.HexX(x, y);
        const int cy = state_.HexY(x, y);
        const TerrainType terrain = map.Terrain(x, y);
        const int variant = state_.HexVariant(x, y, 6) * kGround3DWidth;
        if (map.IsWater(x, y)) {
          sprites_.Draw(dc, kArt3DWater, cx, cy + groundOffset, kGround3DWidth, kWater3DHeight, variant,
                        terrain == TerrainType::Shallow ? kWater3DHeight : 0);
          continue;
        }
        int row = std::min(13, std::max(map.ElevationLevel(x, y), 0) / 2);
        if (terrain == TerrainType::Blocked) row = 16;
        if (terrain == TerrainType::Marsh) row = 14;
        if (terrain == TerrainType::Rough) row = 15;
        sprites_.Draw(dc, kArt3DGround, cx, cy + groundOffset, kGround3DWidth, kGround3DHeight,
                      terrain == TerrainType::Blocked ? 0 : variant, row * kGround3DHeight);
        const int column = VariantCell(state_, x, y) * kGround3DWidth % 1800;
        if (terrain == TerrainType::Forest || terrain == TerrainType::Orchard) {
          sprites_.Draw(dc, kArt3DTrees, cx, cy - groundOffset, kGround3DWidth, kGround3DHeight, column,
                        terrain == TerrainType::Forest ? 0 : kGround3DHeight);
        }
        const std::array<TerrainType, 4> featured{TerrainType::Field, TerrainType::Building, TerrainType::Chateau,
                                                  TerrainType::Village};
        const auto found = std::find(featured.begin(), featured.end(), terrain);
        if (found != featured.end()) {
          sprites_.Draw(dc, kArt3DFeatures, cx, cy - groundOffset, kGround3DWidth, kFeature3DHeight, column,
                        static_cast<int>(found - featured.begin()) * kFeature3DHeight);
        }
      }
    }
  }
}

void TerrainPainter::PaintOutlines(wxDC& dc, const HexRange& range) const {
  const bool alternative = MapPenOptions::lightGrid;
  dc.SetPen(wxPen(alternative ? wxColour(211, 211, 211) : wxColour(50, 50, 50), 1));
  for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
    for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) {
      const HexGridOutlinePath path = state_.HexGridOutline(x, y);
      for (int i = 0; i + 1 < path.count; ++i) dc.DrawLine(ToWx(path.points[i]), ToWx(path.points[i + 1]));
      const HexBottomEdgePath bottom = state_.HexBottomEdge(x, y);
      if (bottom.drawn) dc.DrawLine(ToWx(bottom.points[0]), ToWx(bottom.points[1]));
    }
  }
}

void TerrainPainter::PaintContours(wxDC& dc, const HexRange& range) const {
  static const wxColour kColours[] = {{115, 74, 0}, {85, 107, 47}, {100, 100, 100}};
  dc.SetPen(wxPen(kColours[std::clamp(state_.contourColour, 0, 2)], std::clamp(state_.contourWidth, 0, 2) + 1));
  for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
    for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) {
      const HexGridOutlinePath path = state_.HexGridOutline(x, y);
      for (int i = 0; i + 1 < path.count; ++i) {
        if (path.drawn[i]) dc.DrawLine(ToWx(path.points[i]), ToWx(path.points[i + 1]));
      }
      const HexBottomEdgePath bottom = state_.HexBottomEdge(x, y);
      if (bottom.drawn && bottom.contour) dc.DrawLine(ToWx(bottom.points[0]), ToWx(bottom.points[1]));
    }
  }
}
