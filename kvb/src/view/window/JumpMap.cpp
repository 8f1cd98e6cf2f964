/*
 * Shrinks the map into a picture of a given size and lays the changing parts over it.
 * DrawReducedMap runs the steps from bottom to top: picture, unit marks, frame, current-hex mark.
 * Only the picture is kept: BuildReducedMap fills it with terrain, then roads, then streams, and
 * it stays until the size changes or it is released, so a change in the map's cells shows only
 * after a release. The ReducedMap made there carries the pixel size and hex counts to all three
 * steps.
 */
#include "kvb/src/view/window/JumpMap.h"

#include <wx/dc.h>

#include "common/xmfc/XCMemoryDC.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/geometry/ReducedMap.h"
#include "kvb/src/view/terrain/TerrainCells2D.h"
#include "kvb/src/view/window/SheetImage.h"

namespace {

// The road classes as lines, lowest first, so that higher classes lie on top.
struct ReducedLine {
  HexsideFeature feature;
  wxColour colour;
};

const ReducedLine kRoadLines[] = {{HexsideFeature::Path, {128, 128, 128}},
                                  {HexsideFeature::Road, {206, 148, 90}},
                                  {HexsideFeature::Pike, {0, 0, 0}},
                                  {HexsideFeature::Rail, {192, 192, 192}}};
const ReducedLine kStreamLines[] = {{HexsideFeature::Stream, {66, 173, 206}}, {HexsideFeature::Creek, {0, 106, 148}}};

// Half the side of the current-hex mark: a mark centred on (50, 40) is a 6 x 6 rectangle from (47,
// 37).
constexpr int kMarkHalf = 3;

}  // namespace

void JumpMap::DrawReducedMap(wxDC& dc, int width, int height) {
  DrawJumpMap(dc, width, height);
  DrawJumpMapUnits(dc, width, height);
  DrawVisibleFrame(dc, width, height);
  DrawCurrentHexMark(dc, width, height);
}

void JumpMap::DrawJumpMap(wxDC& dc, int width, int height) {
  if (width <= 0 || height <= 0 || Map() == nullptr) return;
  if (!reducedMap_.IsOk() || reducedMap_.GetWidth() != width || reducedMap_.GetHeight() != height) {
    BuildReducedMap(width, height);
  }
  dc.DrawBitmap(reducedMap_, 0, 0);
}

void JumpMap::BuildReducedMap(int width, int height) {
  reducedMap_ = wxBitmap(width, height, 24);
  XCMemoryDC memory;
  memory->SelectObject(reducedMap_);
  wxDC& dc = memory.Dc();
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  const ReducedMap reduced{width, height, Map()->Width(), Map()->Height()};
  if (reduced.columns > 0 && reduced.rows > 0) {
    DrawReducedTerrain(dc, reduced);
    DrawReducedRoads(dc, reduced);
    DrawReducedStreams(dc, reduced);
  }
  // Frees reducedMap_ from the memory context before DrawJumpMap paints it; a bitmap should not be
  // drawn while it is selected into another context.
  memory.SelectInitialBitmap();
}

void JumpMap::DrawReducedTerrain(wxDC& dc, const ReducedMap& reduced) {
  const HexGrid& map = *Map();
  const bool alternative = map.properties.alternativeGround == 1;
  // Copies a patch without scaling, as both rectangles have its size. A slot without a sheet
  // leaves what was there before.
  const auto copy = [&dc, this](const ReducedPatch& patch, int left, int top) {
    if (SheetImage* sheet = Art().Slot(patch.slot)) {
      sheet->Draw(dc, {left, top, left + patch.width, top + patch.height},
                  {patch.sourceX, patch.sourceY, patch.sourceX + patch.width, patch.sourceY + patch.height});
    }
  };
  for (int bx = 0; bx < reduced.width; bx += ReducedMap::kBlock) {
    for (int by = 0; by < reduced.height; by += ReducedMap::kBlock) {
      const HexCoor hex = reduced.SampledHex(bx, by);
      // A block whose sampled position lies off the map stays black.
      if (!map.IsOnMap(hex.x, hex.y)) continue;
      const TerrainType terrain = map.Terrain(hex.x, hex.y);
      const int variant12 = HexVariant(hex.x, hex.y, 12);
      // The drop depends on the column alone; it moves where the patch is painted, not which hex
      // is sampled.
      const int top = by + ReducedMap::BlockDrop(bx);
      copy(ReducedGround(terrain, HexVariant(hex.x, hex.y, 6), variant12, ElevationRow(*this, hex.x, hex.y), alternative), bx,
           top);
      // The feature goes over the ground just copied, so it has to come second; terrain without
      // one shows the ground alone.
      if (const auto feature = ReducedFeature(terrain, variant12)) copy(*feature, bx, top);
    }
  }
}

void JumpMap::DrawReducedRoads(wxDC& dc, const ReducedMap& reduced) const {
  const HexGrid& map = *Map();
  for (const ReducedLine& line : kRoadLines) {
    dc.SetPen(wxPen(line.colour, 1));
    for (int x = 0; x < reduced.columns; ++x) {
      for (int y = 0; y < reduced.rows; ++y) {
        const DirectionSet sides = map.HexsideFeatures(x, y, line.feature);
        // Three of the six directions visit each pair of neighbours once. The link is read from
        // the hex whose Up, Up-Right or Down-Right side it crosses, and the other hex does not
        // draw it again.
        for (HexDirection d : {HexDirection::Up, HexDirection::UpRight, HexDirection::DownRight}) {
          HexCoor next;
          if (!sides.Contains(d) || !map.Neighbor(d, x, y, next)) continue;
          dc.DrawLine(reduced.CentreX(x), reduced.CentreY(x, y), reduced.CentreX(next.x), reduced.CentreY(next.x, next.y));
        }
      }
    }
  }
}

// Streams run along the sides: each hex traces its two right-hand sides, from half a row
// above or below its centre to the level of its centre in the next column.
void JumpMap::DrawReducedStreams(wxDC& dc, const ReducedMap& reduced) const {
  const HexGrid& map = *Map();
  const int half = reduced.HalfRow();
  for (const ReducedLine& line : kStreamLines) {
    dc.SetPen(wxPen(line.colour, 1));
    for (int x = 0; x < reduced.columns; ++x) {
      for (int y = 0; y < reduced.rows; ++y) {
        const DirectionSet sides = map.HexsideFeatures(x, y, line.feature);
        const int cx = reduced.CentreX(x);
        const int cy = reduced.CentreY(x, y);
        // With a centre at height 10 and a half row of 2, the Up-Right side runs from height 8 at
        // this column to 10 at the next, the Down-Right side from 12 to 10.
        for (const auto& [d, start] : {std::pair{HexDirection::UpRight, -half}, std::pair{HexDirection::DownRight, half}}) {
          HexCoor next;
          if (!sides.Contains(d) || !map.Neighbor(d, x, y, next)) continue;
          dc.DrawLine(cx, cy + start, reduced.CentreX(next.x), cy);
        }
      }
    }
  }
}

// A map smaller than the view stands in its middle: the view reaches past its edges, the
// frame runs along them.
void JumpMap::DrawVisibleFrame(wxDC& dc, int width, int height) const {
  // Cutting to the map before scaling keeps the frame inside the picture when the view reaches
  // past an edge.
  const MapRect visible = VisibleMapRect().Intersected({0, 0, MapPixelWidth(), MapPixelHeight()});
  const MapPoint topLeft = ReducedPoint(visible.left, visible.top, width, height, MapPixelWidth(), MapPixelHeight());
  const MapPoint bottomRight = ReducedPoint(visible.right, visible.bottom, width, height, MapPixelWidth(), MapPixelHeight());
  dc.SetPen(wxPen(wxColour(255, 58, 0), 3));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

void JumpMap::DrawCurrentHexMark(wxDC& dc, int width, int height) const {
  if (Map() == nullptr || !Map()->IsOnMap(currentHex.x, currentHex.y)) return;
  const MapPoint mark = ReducedPoint(HexX(currentHex.x, currentHex.y), HexY(currentHex.x, currentHex.y), width, height,
                                     MapPixelWidth(), MapPixelHeight());
  dc.SetPen(wxPen(wxColour(255, 0, 0), 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(mark.x - kMarkHalf, mark.y - kMarkHalf, 2 * kMarkHalf, 2 * kMarkHalf);
}
