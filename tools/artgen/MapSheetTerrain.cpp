// The ground and the terrain features of the map sheets, flat and raised.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "kvb/src/view/art/SheetLayout.h"
#include "tools/artgen/MapSheetPainting.h"

namespace map_sheet {
namespace {

// A deterministic speckle pattern that differs per variant column.
void Speckle(SheetCanvas& canvas, const Cell& cell, Colour colour, int count, int seed) {
  std::uint32_t state = static_cast<std::uint32_t>(seed) * 2654435761u + 1u;
  const double size = std::max(1.0, cell.width / 24);
  for (int i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    const double fx = 0.25 + 0.5 * ((state >> 8) & 0xffff) / 65535.0;
    state = state * 1103515245u + 12345u;
    const double fy = 0.25 + 0.5 * ((state >> 8) & 0xffff) / 65535.0;
    canvas.FillRect(static_cast<int>(cell.left + fx * cell.width), static_cast<int>(cell.top + fy * cell.height),
                    static_cast<int>(size), static_cast<int>(size), colour);
  }
}

void Trees(SheetCanvas& canvas, const Cell& cell, Colour colour, bool rows) {
  const double r = cell.width / (rows ? 14 : 10);
  const int across = rows ? 4 : 3;
  for (int j = 0; j < across; ++j) {
    for (int i = 0; i < across; ++i) {
      const double x = cell.left + cell.width * (0.22 + 0.56 * i / (across - 1)) + ((j + cell.column) % 2) * r * 0.6;
      const double y = cell.top + cell.height * (0.22 + 0.56 * j / (across - 1));
      canvas.FillEllipse(x, y, r, r * cell.height / cell.width * 1.2, colour);
    }
  }
}

void Houses(SheetCanvas& canvas, const Cell& cell, int count, Colour roof) {
  const double w = cell.width / 7;
  for (int i = 0; i < count; ++i) {
    const double x = cell.left + cell.width * (0.2 + 0.6 * ((i * 37 + cell.column * 11) % 10) / 10.0);
    const double y = cell.top + cell.height * (0.25 + 0.45 * ((i * 53 + cell.column * 7) % 10) / 10.0);
    canvas.FillRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w) + 1, static_cast<int>(w * 0.8) + 1, roof);
  }
}

void PaintFeature(SheetCanvas& canvas, const Cell& cell, Feature feature, const Palette& palette) {
  const std::vector<Spot> hex = CellHex(cell);
  switch (feature) {
    case Feature::None: return;
    case Feature::Forest: Trees(canvas, cell, palette.trees, false); return;
    case Feature::Orchard: Trees(canvas, cell, Shade(palette.trees, 1.3), true); return;
    case Feature::Rough: Speckle(canvas, cell, {110, 104, 96}, 14, cell.column + 7); return;
    case Feature::Marsh:
      for (int i = 0; i < 4; ++i) {
        const double y = cell.top + cell.height * (0.3 + 0.13 * i);
        canvas.Line({cell.left + cell.width * 0.3, y}, {cell.left + cell.width * 0.7, y}, cell.height / 20, palette.water);
      }
      return;
    case Feature::Field:
      for (int i = 0; i < 5; ++i) {
        const double x = cell.left + cell.width * (0.3 + 0.1 * i);
        canvas.Line({x, cell.top + cell.height * 0.3}, {x, cell.top + cell.height * 0.7}, cell.width / 30, palette.field);
      }
      return;
    case Feature::Building: Houses(canvas, cell, 1, kRoofRed); return;
    case Feature::Chateau:
      canvas.FillRect(static_cast<int>(cell.left + cell.width * 0.3), static_cast<int>(cell.top + cell.height * 0.3),
                      static_cast<int>(cell.width * 0.4), static_cast<int>(cell.height * 0.4), kStone);
      canvas.FillRect(static_cast<int>(cell.left + cell.width * 0.4), static_cast<int>(cell.top + cell.height * 0.4),
                      static_cast<int>(cell.width * 0.2), static_cast<int>(cell.height * 0.2), kRoofRed);
      return;
    case Feature::Village: Houses(canvas, cell, 5, kRoofRed); return;
    case Feature::Water: canvas.FillPolygon(hex, palette.water); return;
    case Feature::Shallow: canvas.FillPolygon(hex, palette.shallow); return;
    case Feature::Blocked: canvas.FillPolygon(hex, {70, 66, 64}); return;
  }
}

// The rows of forest, village and orchard that roads cross: the map draws them over the
// roads, so their trees and houses stand only between the six ways from the centre to the
// sides, and a road on any side stays free.
bool IsRoadCrossedRow(int row) { return row >= 9 && row <= 14; }

void PaintBetweenRoads(SheetCanvas& canvas, const Cell& cell, Feature feature, const Palette& palette) {
  const std::vector<Spot> corners = CellHex(cell, 1.0);
  const Spot centre{cell.CentreX(), cell.CentreY()};
  const double r = cell.width / 12;
  for (const Spot& corner : corners) {
    // Three quarters of the way toward a corner lies farthest from the two roads beside it.
    const Spot at{centre.x + (corner.x - centre.x) * 0.75, centre.y + (corner.y - centre.y) * 0.75};
    if (feature == Feature::Village) {
      canvas.FillRect(static_cast<int>(at.x - r), static_cast<int>(at.y - r * 0.8), static_cast<int>(2 * r),
                      static_cast<int>(1.6 * r), kRoofRed);
    } else {
      const Colour colour = feature == Feature::Orchard ? Shade(palette.trees, 1.3) : palette.trees;
      canvas.FillEllipse(at.x, at.y, r, r * cell.height / cell.width * 1.2, colour);
    }
  }
}

// Standing trees and houses on the top face of a raised hex whose centre lies at faceY.
void RaisedTree(SheetCanvas& canvas, double x, double y, double size, Colour crown) {
  canvas.Line({x, y}, {x, y - size}, std::max(1.0, size / 5), kWood);
  canvas.FillEllipse(x, y - size * 1.3, size * 0.75, size * 0.9, Shade(crown, 0.8));
  canvas.FillEllipse(x - size * 0.15, y - size * 1.4, size * 0.5, size * 0.6, crown);
}

void RaisedHouse(SheetCanvas& canvas, double x, double y, double size, Colour roof) {
  const double w = size;
  const double h = size * 0.7;
  canvas.FillRect(static_cast<int>(x - w / 2), static_cast<int>(y - h), static_cast<int>(w), static_cast<int>(h),
                  {226, 214, 188});
  canvas.FillPolygon({{x - w * 0.6, y - h}, {x - w * 0.35, y - h - size * 0.6}, {x + w * 0.35, y - h - size * 0.6},
                      {x + w * 0.6, y - h}},
                     roof);
}

}  // namespace

// Rows of the flat feature sheet: forest, orchard, rough, marsh, field, building, chateau,
// village, water, three rows of forest and two of village crossed by roads, orchard crossed
// by roads, shallow water, blocked ground.
Feature FlatFeatureRow(int row) {
  static constexpr Feature kRows[] = {Feature::Forest,   Feature::Orchard, Feature::Rough,   Feature::Marsh,
                                      Feature::Field,    Feature::Building, Feature::Chateau, Feature::Village,
                                      Feature::Water,    Feature::Forest,  Feature::Forest,  Feature::Forest,
                                      Feature::Village,  Feature::Village, Feature::Orchard, Feature::Shallow,
                                      Feature::Blocked};
  return row < static_cast<int>(std::size(kRows)) ? kRows[row] : Feature::None;
}

// Flat water and blocked ground fill the whole hex, so that neighbouring hexes of them
// meet without a seam.
void PaintFlatFeature(SheetCanvas& canvas, const Cell& cell, Feature feature, const Palette& palette) {
  if (IsRoadCrossedRow(cell.row)) {
    PaintBetweenRoads(canvas, cell, feature, palette);
    return;
  }
  const std::vector<Spot> hex = CellHex(cell, 1.0);
  switch (feature) {
    case Feature::Water: canvas.FillPolygon(hex, palette.water); return;
    case Feature::Shallow: canvas.FillPolygon(hex, palette.shallow); return;
    case Feature::Blocked: canvas.FillPolygon(hex, {70, 66, 64}); return;
    default: PaintFeature(canvas, cell, feature, palette); return;
  }
}

// Rows of the raised feature sheet: field, building, chateau, village (rows 4 and 5, the
// villages crossed by roads, are painted between the roads).
Feature RaisedFeatureRow(int row) {
  static constexpr Feature kRows[] = {Feature::Field, Feature::Building, Feature::Chateau, Feature::Village};
  return row < static_cast<int>(std::size(kRows)) ? kRows[row] : Feature::None;
}

void PaintRaisedHex(SheetCanvas& canvas, const Cell& cell, Colour top) {
  const RaisedHex hex = RaisedHexOf(cell);
  canvas.FillPolygon(hex.skirt, Shade(top, 0.62));
  canvas.FillPolygon(hex.face, top);
}

void PaintGround(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout, const Palette& palette) {
  // Raised ground rows: 0-13 by elevation pairs, 14 marsh, 15 rough, 16 blocked.
  const bool raised = layout.style == "raised";
  const int elevationRows = raised ? 14 : layout.rows;
  const auto paintHex = [&](Colour colour) {
    if (raised) {
      PaintRaisedHex(canvas, cell, colour);
    } else {
      canvas.FillPolygon(CellHex(cell), colour);
    }
  };
  if (raised && cell.row >= elevationRows) {
    const Feature extra[] = {Feature::Marsh, Feature::Rough, Feature::Blocked};
    paintHex(palette.lowGround);
    const double s = cell.width / 150;
    const Cell face{cell.left, cell.top, cell.width, 64 * s, cell.column, cell.row, cell.index};
    PaintFeature(canvas, face, extra[cell.row - elevationRows], palette);
    return;
  }
  const Colour ground = Mix(palette.lowGround, palette.highGround, static_cast<double>(cell.row) / (elevationRows - 1));
  paintHex(Shade(ground, 0.97 + 0.01 * cell.column));
  const Cell speckled = raised ? Cell{cell.left, cell.top, cell.width, cell.height * 64 / 94, cell.column, cell.row,
                                      cell.index}
                               : cell;
  Speckle(canvas, speckled, Shade(ground, 0.85), 6, cell.column * 31 + cell.row);
}

void PaintRaisedFeature(SheetCanvas& canvas, const Cell& cell, Feature feature, double faceY, const Palette& palette) {
  const double s = cell.width / 150;
  const double cx = cell.CentreX();
  const double cy = cell.top + faceY * s;
  // Spots on the face, back ones first so nearer objects cover them.
  const auto spot = [&](int i, int count) {
    const int seed = (i * 37 + cell.column * 11 + cell.row * 5) % 17;
    const double fx = (i % 3 - 1) * 0.55 + (seed % 5 - 2) * 0.05;
    const double fy = (static_cast<double>(i / 3) / std::max(1, (count - 1) / 3) - 0.5) * 0.9 + (seed % 3 - 1) * 0.06;
    return Spot{cx + fx * 60 * s, cy + fy * 24 * s};
  };
  switch (feature) {
    case Feature::Forest:
      for (int i = 0; i < 9; ++i) {
        const Spot at = spot(i, 9);
        RaisedTree(canvas, at.x, at.y, 16 * s, palette.trees);
      }
      return;
    case Feature::Orchard:
      for (int i = 0; i < 6; ++i) {
        const Spot at = spot(i, 6);
        RaisedTree(canvas, at.x, at.y, 10 * s, Shade(palette.trees, 1.3));
      }
      return;
    case Feature::Field:
      for (int i = -2; i <= 2; ++i) {
        const double y = cy + i * 9 * s;
        const double half = (40 - std::abs(i) * 8) * s;
        canvas.Line({cx - half, y}, {cx + half, y}, std::max(1.0, 3 * s), Shade(palette.field, 0.85));
      }
      return;
    case Feature::Building: RaisedHouse(canvas, cx, cy + 8 * s, 34 * s, kRoofRed); return;
    case Feature::Chateau:
      RaisedHouse(canvas, cx, cy + 12 * s, 64 * s, {90, 90, 110});
      canvas.FillRect(static_cast<int>(cx - 40 * s), static_cast<int>(cy - 40 * s), static_cast<int>(14 * s),
                      static_cast<int>(52 * s), kStone);
      canvas.FillRect(static_cast<int>(cx + 26 * s), static_cast<int>(cy - 40 * s), static_cast<int>(14 * s),
                      static_cast<int>(52 * s), kStone);
      return;
    case Feature::Village:
      for (int i = 0; i < 6; ++i) {
        const Spot at = spot(i, 6);
        RaisedHouse(canvas, at.x, at.y + 6 * s, 22 * s, i % 2 == 0 ? kRoofRed : Shade(kRoofRed, 0.7));
      }
      return;
    default: PaintFeature(canvas, cell, feature, palette); return;
  }
}

// The raised cells of forest, orchard and village crossed by roads: the map draws them over
// the roads, so a small tree or house stands at each of six spots between the six ways from
// the face centre to the sides, low enough in front that the roads behind stay free.
void PaintRaisedBetweenRoads(SheetCanvas& canvas, const Cell& cell, Feature feature, double faceY,
                             const Palette& palette) {
  static constexpr Spot kSpots[] = {{-30, -22}, {30, -22}, {-62, 4}, {62, 4}, {-20, 32}, {20, 32}};
  const double s = cell.width / 150;
  for (const Spot& spot : kSpots) {
    const double x = cell.CentreX() + spot.x * s;
    const double y = cell.top + (faceY + spot.y) * s;
    if (feature == Feature::Village) {
      RaisedHouse(canvas, x, y, 12 * s, kRoofRed);
    } else {
      RaisedTree(canvas, x, y, 8 * s, feature == Feature::Orchard ? Shade(palette.trees, 1.3) : palette.trees);
    }
  }
}

}  // namespace map_sheet
