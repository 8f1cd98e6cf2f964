#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/SheetCanvas.h"
#include "tools/artgen/SheetCell.h"

struct SheetLayout;

// What the painters of the map sheets share: a season's colours, the fixed colours, the
// hexagons of a cell, and the painters of each kind of sheet by topic.
namespace map_sheet {

// The colours of one season's terrain.
struct Palette {
  Colour lowGround;
  Colour highGround;
  Colour trees;
  Colour field;
  Colour water;
  Colour shallow;
};

inline constexpr Colour kOutline{40, 40, 40};
inline constexpr Colour kRoofRed{168, 64, 48};
inline constexpr Colour kStone{150, 150, 156};
inline constexpr Colour kWood{128, 88, 48};
inline constexpr Colour kSand{218, 196, 140};

inline Colour Shade(Colour c, double factor) {
  const auto channel = [factor](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::clamp(v * factor, 0.0, 255.0));
  };
  return {channel(c.red), channel(c.green), channel(c.blue)};
}

// A flat-topped hexagon of the given size centred in the cell, as the map draws hexes.
inline std::vector<Spot> Hexagon(double cx, double cy, double width, double height) {
  const double w = width / 2;
  const double h = height / 2;
  const double q = width * 0.28;
  return {{cx - w, cy}, {cx - w + q, cy - h}, {cx + w - q, cy - h}, {cx + w, cy}, {cx + w - q, cy + h}, {cx - w + q, cy + h}};
}

// The two corners of side d (0 Up ... 5 Up-Left, clockwise) of a hexagon.
inline std::pair<Spot, Spot> Side(const std::vector<Spot>& hex, int d) {
  static constexpr int kFrom[6] = {1, 2, 3, 4, 5, 0};
  static constexpr int kTo[6] = {2, 3, 4, 5, 0, 1};
  return {hex[kFrom[d]], hex[kTo[d]]};
}

inline Spot Midpoint(std::pair<Spot, Spot> side) { return {(side.first.x + side.second.x) / 2, (side.first.y + side.second.y) / 2}; }

// The hexagon a terrain cell shows: the hex at this scale, a little inside the cell.
inline std::vector<Spot> CellHex(const Cell& cell, double share = 0.95) {
  return Hexagon(cell.CentreX(), cell.CentreY(), cell.width * share, cell.height * share);
}

// Terrain features by kind, shared by the flat and the raised sheets.
enum class Feature { None, Forest, Orchard, Rough, Marsh, Field, Building, Chateau, Village, Water, Shallow, Blocked };

// A raised hex as the 3D cells show it, on the "100" scale of a 150-wide cell: the top face
// in the upper 64 pixels, the front skirt below it reaching the bottom of the cell.
struct RaisedHex {
  std::vector<Spot> face;
  std::vector<Spot> skirt;
};

inline RaisedHex RaisedHexOf(const Cell& cell) {
  const double s = cell.width / 150;
  const double bottom = cell.height / s;
  const auto at = [&](double x, double y) { return Spot{cell.left + x * s, cell.top + y * s}; };
  return {{at(1, 32), at(38, 0), at(112, 0), at(149, 32), at(112, 64), at(38, 64)},
          {at(1, 32), at(38, 64), at(112, 64), at(149, 32), at(149, bottom - 32), at(112, bottom), at(38, bottom),
           at(1, bottom - 32)}};
}

// Ground and terrain features, flat and raised (MapSheetTerrain.cpp).
Feature FlatFeatureRow(int row);
void PaintFlatFeature(SheetCanvas& canvas, const Cell& cell, Feature feature, const Palette& palette);
Feature RaisedFeatureRow(int row);
void PaintRaisedHex(SheetCanvas& canvas, const Cell& cell, Colour top);
void PaintGround(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout, const Palette& palette);
void PaintRaisedFeature(SheetCanvas& canvas, const Cell& cell, Feature feature, double faceY, const Palette& palette);
void PaintRaisedBetweenRoads(SheetCanvas& canvas, const Cell& cell, Feature feature, double faceY,
                             const Palette& palette);

// Roads, hexsides, shores, bridges, slopes and structures (MapSheetSides.cpp).
void PaintRoadSet(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout);
void PaintHexside(SheetCanvas& canvas, const Cell& cell, const Palette& palette);
void PaintFlatShore(SheetCanvas& canvas, const Cell& cell);
void PaintRaisedShore(SheetCanvas& canvas, const SheetLayout& layout);
void PaintBridge(SheetCanvas& canvas, const Cell& cell);
void PaintWatercourse(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout, const Palette& palette);
void PaintRaisedHexside(SheetCanvas& canvas, const Cell& cell);
void PaintFord(SheetCanvas& canvas, const Cell& cell);
void PaintSlope(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout);
void PaintStructure(SheetCanvas& canvas, const Cell& cell);

// Counters, icons and marks, and the frames of the animations (MapSheetCounters.cpp).
void PaintCounter(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout);
void PaintEffect(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout);

}  // namespace map_sheet
