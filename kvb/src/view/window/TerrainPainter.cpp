#include "kvb/src/view/window/TerrainPainter.h"

#include <algorithm>

#include <wx/dc.h>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/geometry/RoadFamilyCell.h"
#include "kvb/src/view/window/MapSprites.h"

namespace {

// Cell sizes on the "100" scale.
constexpr int kGroundCellWidth = 38;
constexpr int kGroundCellHeight = 32;
constexpr int kFeatureCellWidth = 36;
constexpr int kFeatureCellHeight = 30;

constexpr int kCellsPerRoadRow = 6;

// The row of the flat feature sheet for a terrain, in the pass that draws it; -1 for none.
int FeatureRow2D(TerrainType terrain, bool lastPass) {
  switch (terrain) {
    case TerrainType::Marsh: return lastPass ? -1 : 3;
    case TerrainType::Rough: return lastPass ? -1 : 2;
    case TerrainType::Forest: return lastPass ? 0 : -1;
    case TerrainType::Orchard: return lastPass ? 1 : -1;
    case TerrainType::Building: return lastPass ? 5 : -1;
    case TerrainType::Chateau: return lastPass ? 6 : -1;
    case TerrainType::Village: return lastPass ? 7 : -1;
    default: return -1;
  }
}

wxPoint ToWx(MapPoint point) { return {point.x, point.y}; }

}  // namespace

void TerrainPainter::Paint(wxDC& dc, const MapRect& area) const {
  FillMargins(dc, area);
  const HexRange range = state_.VisibleHexRange(area.left, area.top, area.Width(), area.Height());
  if (range.columns <= 0 || range.rows <= 0) return;
  PaintLayers2D(dc, range);
  if (state_.showOutlines) PaintOutlines(dc, range);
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

int TerrainPainter::VariantCell(int x, int y) const {
  const int variant = state_.Map()->ArtVariant(x, y);
  return variant != -1 ? variant : state_.HexVariant(x, y, 12);
}

void TerrainPainter::PaintLayers2D(wxDC& dc, const HexRange& range) const {
  const auto eachHex = [&range](auto paint) {
    for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
      for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) paint(x, y);
    }
  };
  eachHex([&](int x, int y) { PaintGround2D(dc, x, y); });
  eachHex([&](int x, int y) { PaintFeature2D(dc, x, y, false); });
  eachHex([&](int x, int y) { PaintRoads2D(dc, x, y); });
  eachHex([&](int x, int y) { PaintFeature2D(dc, x, y, true); });
}

void TerrainPainter::PaintGround2D(wxDC& dc, int x, int y) const {
  const HexGrid& map = *state_.Map();
  const int cx = state_.HexX(x, y);
  const int cy = state_.HexY(x, y);
  const TerrainType terrain = map.Terrain(x, y);
  if (map.IsWater(x, y)) {
    const int row = terrain == TerrainType::Shallow ? 450 : 240;
    sprites_.Draw(dc, kArt2DFeatures, cx, cy, kFeatureCellWidth, kFeatureCellHeight, VariantCell(x, y) * kFeatureCellWidth,
                  row);
    PaintRoadFamily2D(dc, x, y, static_cast<int>(HexsideFeature::Path), static_cast<int>(HexsideFeature::Road),
                      kArt2DFords);
    return;
  }
  const bool alternative = map.properties.alternativeGround == 1;
  const int elevationRow = std::min(map.ElevationLevel(x, y), alternative ? 27 : 13);
  sprites_.Draw(dc, alternative ? kArt2DGroundAlternative : kArt2DGround, cx, cy, kGroundCellWidth, kGroundCellHeight,
                state_.HexVariant(x, y, 6) * kGroundCellWidth, kGroundCellHeight * std::max(elevationRow, 0));
  if (terrain == TerrainType::Field) {
    sprites_.Draw(dc, kArt2DFeatures, cx, cy, kFeatureCellWidth, kFeatureCellHeight, VariantCell(x, y) * kFeatureCellWidth,
                  120);
  }
}

void TerrainPainter::PaintFeature2D(wxDC& dc, int x, int y, bool lastPass) const {
  const TerrainType terrain = state_.Map()->Terrain(x, y);
  const int cx = state_.HexX(x, y);
  const int cy = state_.HexY(x, y);
  const bool crossedByRoads = !state_.RoadSides(x, y).IsEmpty() &&
                              (terrain == TerrainType::Forest || terrain == TerrainType::Orchard || terrain == TerrainType::Village);
  if (crossedByRoads) {
    // Forest rows 9-11, village 12-13, orchard 14: cells whose trees and houses leave the roads free.
    int variant = 0;
    int baseRow = 0;
    if (terrain == TerrainType::Forest) {
      variant = state_.ForestVariant(x, y);
      baseRow = 9;
    } else if (terrain == TerrainType::Orchard) {
      variant = state_.OrchardVariant(x, y);
      baseRow = 14;
    } else {
      variant = state_.VillageVariant(x, y);
      baseRow = 12;
    }
    sprites_.Draw(dc, kArt2DFeatures, cx, cy, kFeatureCellWidth, kFeatureCellHeight, variant % 6 * kFeatureCellWidth,
                  (baseRow + variant / 6) * kFeatureCellHeight);
    return;
  }
  if (lastPass && terrain == TerrainType::Blocked) {
    sprites_.Draw(dc, kArt2DFeatures, cx, cy, kFeatureCellWidth, kFeatureCellHeight, 0, 480);
    return;
  }
  const int row = FeatureRow2D(terrain, lastPass);
  if (row < 0) return;
  sprites_.Draw(dc, kArt2DFeatures, cx, cy, kFeatureCellWidth, kFeatureCellHeight, VariantCell(x, y) * kFeatureCellWidth,
                row * kFeatureCellHeight);
}

void TerrainPainter::PaintRoads2D(wxDC& dc, int x, int y) const {
  const auto index = [](HexsideFeature feature) { return static_cast<int>(feature); };
  if (!state_.Map()->IsWater(x, y)) {
    PaintRoadFamily2D(dc, x, y, index(HexsideFeature::Path), index(HexsideFeature::Road), kArt2DPaths);
  }
  PaintRoadFamily2D(dc, x, y, index(HexsideFeature::Road), index(HexsideFeature::Pike), kArt2DRoads);
  PaintRoadFamily2D(dc, x, y, index(HexsideFeature::Rail), index(HexsideFeature::Rail), kArt2DRails);
  PaintRoadFamily2D(dc, x, y, index(HexsideFeature::Pike), index(HexsideFeature::Road), kArt2DMain);
}

void TerrainPainter::PaintRoadFamily2D(wxDC& dc, int x, int y, int first, int second, int family) const {
  const int cell = RoadFamilyCell(*state_.Map(), x, y, static_cast<HexsideFeature>(first), static_cast<HexsideFeature>(second));
  if (cell < 0) return;
  sprites_.Draw(dc, family, state_.HexX(x, y), state_.HexY(x, y), kFeatureCellWidth, kFeatureCellHeight,
                cell % kCellsPerRoadRow * kFeatureCellWidth, cell / kCellsPerRoadRow * kFeatureCellHeight);
}

void TerrainPainter::PaintOutlines(wxDC& dc, const HexRange& range) const {
  dc.SetPen(wxPen(wxColour(50, 50, 50), 1));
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
