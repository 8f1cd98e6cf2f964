#include "tools/artgen/MapSheets.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/art/RoadCrossedTables.h"
#include "kvb/src/view/art/SheetLayout.h"
#include "tools/artgen/SheetCanvas.h"

namespace {

// The colours of one season's terrain.
struct Palette {
  Colour lowGround;
  Colour highGround;
  Colour trees;
  Colour field;
  Colour water;
  Colour shallow;
};

const Palette& SeasonPalette(int season) {
  static const std::array<Palette, kSeasonCount> kPalettes{{
      {{118, 160, 82}, {176, 150, 98}, {40, 96, 44}, {214, 196, 104}, {58, 104, 178}, {120, 168, 214}},
      {{236, 240, 244}, {196, 204, 214}, {96, 120, 104}, {226, 226, 216}, {70, 110, 160}, {150, 180, 210}},
      {{208, 218, 226}, {170, 180, 196}, {84, 104, 96}, {200, 204, 200}, {176, 206, 230}, {206, 226, 240}},
      {{170, 150, 72}, {150, 112, 70}, {176, 92, 30}, {196, 140, 60}, {64, 98, 150}, {128, 160, 196}},
      {{214, 192, 128}, {188, 148, 96}, {120, 124, 60}, {226, 206, 140}, {84, 120, 168}, {150, 184, 206}},
  }};
  return kPalettes[std::clamp(season, 0, kSeasonCount - 1)];
}

constexpr Colour kOutline{40, 40, 40};
constexpr Colour kRoofRed{168, 64, 48};
constexpr Colour kStone{150, 150, 156};
constexpr Colour kWood{128, 88, 48};
constexpr Colour kSand{218, 196, 140};

Colour Shade(Colour c, double factor) {
  const auto channel = [factor](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::clamp(v * factor, 0.0, 255.0));
  };
  return {channel(c.red), channel(c.green), channel(c.blue)};
}

// One cell of a sheet in sheet pixels.
struct Cell {
  double left, top, width, height;
  int column, row, index;
  double CentreX() const { return left + width / 2; }
  double CentreY() const { return top + height / 2; }
};

// A flat-topped hexagon of the given size centred in the cell, as the map draws hexes.
std::vector<Spot> Hexagon(double cx, double cy, double width, double height) {
  const double w = width / 2;
  const double h = height / 2;
  const double q = width * 0.28;
  return {{cx - w, cy}, {cx - w + q, cy - h}, {cx + w - q, cy - h}, {cx + w, cy}, {cx + w - q, cy + h}, {cx - w + q, cy + h}};
}

// The two corners of side d (0 Up ... 5 Up-Left, clockwise) of a hexagon.
std::pair<Spot, Spot> Side(const std::vector<Spot>& hex, int d) {
  static constexpr int kFrom[6] = {1, 2, 3, 4, 5, 0};
  static constexpr int kTo[6] = {2, 3, 4, 5, 0, 1};
  return {hex[kFrom[d]], hex[kTo[d]]};
}

Spot Midpoint(std::pair<Spot, Spot> side) { return {(side.first.x + side.second.x) / 2, (side.first.y + side.second.y) / 2}; }

// The hexagon a terrain cell shows: the hex at this scale, a little inside the cell.
std::vector<Spot> CellHex(const Cell& cell, double share = 0.95) {
  return Hexagon(cell.CentreX(), cell.CentreY(), cell.width * share, cell.height * share);
}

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

// Terrain features by kind, shared by the flat and the raised sheets.
enum class Feature { None, Forest, Orchard, Rough, Marsh, Field, Building, Chateau, Village, Water, Shallow, Blocked };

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
  const std::vector<Spot> hex = CellHex(cell, 1.0);
  switch (feature) {
    case Feature::Water: canvas.FillPolygon(hex, palette.water); return;
    case Feature::Shallow: canvas.FillPolygon(hex, palette.shallow); return;
    case Feature::Blocked: canvas.FillPolygon(hex, {70, 66, 64}); return;
    default: PaintFeature(canvas, cell, feature, palette); return;
  }
}

// Rows of the raised feature sheet: field, building, chateau, village (two rows).
Feature RaisedFeatureRow(int row) {
  static constexpr Feature kRows[] = {Feature::Field, Feature::Building, Feature::Chateau, Feature::Village, Feature::Village};
  return row < static_cast<int>(std::size(kRows)) ? kRows[row] : Feature::None;
}

void PaintGround(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout, const Palette& palette) {
  // Raised ground rows: 0-13 by elevation pairs, 14 marsh, 15 rough, 16 blocked.
  const int elevationRows = layout.style == "raised" ? 14 : layout.rows;
  if (layout.style == "raised" && cell.row >= elevationRows) {
    const Feature extra[] = {Feature::Marsh, Feature::Rough, Feature::Blocked};
    canvas.FillPolygon(CellHex(cell), palette.lowGround);
    PaintFeature(canvas, cell, extra[cell.row - elevationRows], palette);
    return;
  }
  const Colour ground = Mix(palette.lowGround, palette.highGround, static_cast<double>(cell.row) / (elevationRows - 1));
  canvas.FillPolygon(CellHex(cell), Shade(ground, 0.97 + 0.01 * cell.column));
  Speckle(canvas, cell, Shade(ground, 0.85), 6, cell.column * 31 + cell.row);
}

// Road classes: colour and width (share of the cell height).
void PaintRoadSet(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout) {
  if (cell.index >= kSideSetCount) return;
  const int sides = kSideSetOrder[cell.index];
  struct Style {
    const char* name;
    Colour colour;
    double width;
  };
  static constexpr Style kStyles[] = {{"pike", {150, 40, 30}, 0.14},
                                      {"road", {136, 96, 56}, 0.11},
                                      {"rail", {30, 30, 30}, 0.07},
                                      {"path", {178, 150, 100}, 0.06},
                                      {"ford", {200, 184, 150}, 0.12}};
  const Style* style = &kStyles[0];
  for (const Style& s : kStyles) {
    if (layout.style == s.name) style = &s;
  }
  const std::vector<Spot> hex = CellHex(cell, 1.0);
  const Spot centre{cell.CentreX(), cell.CentreY()};
  for (int d = 0; d < 6; ++d) {
    if (!(sides & (1 << d))) continue;
    canvas.Line(centre, Midpoint(Side(hex, d)), std::max(1.0, cell.height * style->width), style->colour);
  }
  canvas.FillEllipse(centre.x, centre.y, cell.height * style->width / 2, cell.height * style->width / 2, style->colour);
}

// Hexside rows of the flat sheet: stream, creek, bridge, fort, high, gate, wall, hedge,
// embankment, slope, fence, slope of a water hex. Own-side rows hold the seven side sets of
// Up, Up-Right and Down-Right; the other rows one side per column. Bridges cross their side
// (Up, Up-Right, Down-Right by column) along the road; slopes are hachures on the inside of
// the higher hex.
void PaintHexside(SheetCanvas& canvas, const Cell& cell, const Palette& palette) {
  struct Row {
    Colour colour;
    double width;
    bool ownSides;
  };
  const Row rows[] = {{palette.water, 0.10, true},  {palette.shallow, 0.07, true}, {kWood, 0.12, true},
                      {{60, 60, 64}, 0.14, false},   {{120, 70, 140}, 0.10, false}, {{210, 170, 40}, 0.10, false},
                      {kStone, 0.10, false},         {{50, 120, 50}, 0.10, false},  {{170, 140, 90}, 0.14, false},
                      {{120, 90, 60}, 0.05, false},  {kWood, 0.05, true},           {{90, 110, 150}, 0.05, false}};
  constexpr int kBridgeRow = 2;
  constexpr int kSlopeRow = 9;
  constexpr int kWaterSlopeRow = 11;
  if (cell.row >= static_cast<int>(std::size(rows))) return;
  const Row& row = rows[cell.row];
  const Spot centre{cell.CentreX(), cell.CentreY()};
  const std::vector<Spot> hex = Hexagon(centre.x, centre.y, cell.width * 36 / 42, cell.height * 30 / 36);
  const double thickness = std::max(1.0, cell.height * row.width);
  const auto towardCentre = [&centre](Spot p, double share) {
    return Spot{p.x + (centre.x - p.x) * share, p.y + (centre.y - p.y) * share};
  };
  if (cell.row == kBridgeRow) {
    if (cell.column >= 3) return;
    const Spot middle = Midpoint(Side(hex, cell.column));
    const Spot inside = towardCentre(middle, 0.35);
    const Spot outside = towardCentre(middle, -0.35);
    canvas.Line(inside, outside, cell.height * 0.22, kOutline);
    canvas.Line(inside, outside, cell.height * 0.15, kWood);
    return;
  }
  if (cell.row == kSlopeRow || cell.row == kWaterSlopeRow) {
    if (cell.column >= 6) return;
    const auto side = Side(hex, cell.column);
    for (int i = 1; i <= 4; ++i) {
      const double a = i / 5.0;
      const Spot on{side.first.x + (side.second.x - side.first.x) * a, side.first.y + (side.second.y - side.first.y) * a};
      canvas.Line(on, towardCentre(on, 0.22), thickness, row.colour);
    }
    return;
  }
  const int sides = row.ownSides ? (cell.column < 7 ? cell.column + 1 : 0) : (cell.column < 6 ? 1 << cell.column : 0);
  for (int d = 0; d < 6; ++d) {
    if (!(sides & (1 << d))) continue;
    const auto side = Side(hex, d);
    canvas.Line(side.first, side.second, thickness, row.colour);
  }
}

// The flat shore pieces lie over the water at its edges: sand grains on every other pixel,
// so the water shows through as shallows along the bank.
void PaintFlatShore(SheetCanvas& canvas, const Cell& cell) {
  const int left = static_cast<int>(cell.left);
  const int top = static_cast<int>(cell.top);
  for (int y = top; y < top + static_cast<int>(cell.height); ++y) {
    for (int x = left + (y % 2); x < left + static_cast<int>(cell.width); x += 2) {
      canvas.FillRect(x, y, 1, 1, (x * 7 + y * 13) % 5 == 0 ? Shade(kSand, 0.85) : kSand);
    }
  }
}

void PaintShore(SheetCanvas& canvas, const Cell& cell) {
  canvas.FillRect(static_cast<int>(cell.left), static_cast<int>(cell.top), static_cast<int>(cell.width),
                  static_cast<int>(cell.height), kSand);
  Speckle(canvas, cell, Shade(kSand, 0.85), static_cast<int>(cell.width * cell.height / 40), 5);
}

// A plank bridge across a side (columns: Up, Up-Right, Down-Right, or with "span" the raised
// bridges); the second row is broken.
void PaintBridge(SheetCanvas& canvas, const Cell& cell) {
  const double cx = cell.CentreX();
  const double cy = cell.CentreY();
  const double angle = (cell.column - 1) * 0.9;
  const double dx = std::cos(angle) * cell.width * 0.35;
  const double dy = std::sin(angle) * cell.height * 0.35;
  canvas.Line({cx - dx, cy - dy}, {cx + dx, cy + dy}, cell.height * 0.25, kOutline);
  canvas.Line({cx - dx, cy - dy}, {cx + dx, cy + dy}, cell.height * 0.18, kWood);
  if (cell.row == 1) canvas.FillEllipse(cx, cy, cell.width * 0.12, cell.height * 0.2, {30, 30, 30});
}

void PaintWatercourse(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout, const Palette& palette) {
  const bool stream = layout.style == "stream";
  const double slope = (cell.index % 3 - 1) * 0.4;
  const Spot from{cell.left + 2, cell.CentreY() - slope * cell.height};
  const Spot to{cell.left + cell.width - 2, cell.CentreY() + slope * cell.height};
  canvas.Line(from, to, cell.height * (stream ? 0.3 : 0.18), stream ? palette.water : palette.shallow);
}

// Raised hexside rows: high, gate, fort, wall, hedge, embankment, fence; columns by the
// side's slant (\, -, /), then the three upper embankment pieces.
void PaintRaisedHexside(SheetCanvas& canvas, const Cell& cell) {
  const Colour colours[] = {{120, 70, 140}, {210, 170, 40}, {60, 60, 64}, kStone, {50, 120, 50}, {170, 140, 90}, kWood};
  if (cell.row >= static_cast<int>(std::size(colours))) return;
  const double slope = (cell.column % 3 == 0) ? 0.3 : (cell.column % 3 == 1 ? 0.0 : -0.3);
  const Spot from{cell.left + cell.width * 0.1, cell.CentreY() - slope * cell.height};
  const Spot to{cell.left + cell.width * 0.9, cell.CentreY() + slope * cell.height};
  canvas.Line({from.x, from.y + cell.height * 0.1}, {to.x, to.y + cell.height * 0.1}, cell.height * 0.3,
              Shade(colours[cell.row], 0.7));
  canvas.Line(from, to, cell.height * 0.2, colours[cell.row]);
}

void PaintFord(SheetCanvas& canvas, const Cell& cell) {
  canvas.FillEllipse(cell.CentreX(), cell.CentreY(), cell.width * 0.4, cell.height * 0.3, kSand);
}

// Slope faces: a wedge whose height grows with the row's elevation difference; falling
// columns are darker. The road variant adds the road climbing it.
void PaintSlope(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout) {
  const bool roads = layout.style == "roads";
  const int difference = roads ? cell.row % 3 + 1 : cell.row % 4 + 1;
  const bool falling = !roads && (cell.column >= 3);
  const Colour face = falling ? Colour{104, 84, 60} : Colour{150, 124, 84};
  const double rise = cell.height * 0.12 * difference;
  const double cy = cell.CentreY();
  canvas.FillPolygon({{cell.left + cell.width * 0.15, cy + rise / 2},
                      {cell.left + cell.width * 0.3, cy - rise / 2},
                      {cell.left + cell.width * 0.7, cy - rise / 2},
                      {cell.left + cell.width * 0.85, cy + rise / 2}},
                     face);
  if (roads) {
    static constexpr Colour kRoadColours[] = {{150, 40, 30}, {136, 96, 56}, {178, 150, 100}, {30, 30, 30}};
    canvas.Line({cell.CentreX(), cy + rise / 2}, {cell.CentreX(), cy - rise / 2}, cell.width * 0.06,
                kRoadColours[std::min(cell.row / 3, 3)]);
  }
}

Colour RowColour(int row) {
  static constexpr Colour kColours[] = {{40, 70, 160},  {170, 40, 40},  {60, 130, 60}, {190, 150, 40},
                                        {110, 60, 140}, {40, 140, 150}, {150, 90, 50}, {90, 90, 90}};
  return kColours[row % std::size(kColours)];
}

// Counters and marks: a coloured square with a dark frame and the cell number, so a tester
// can tell which cell the view drew.
void PaintCounter(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout) {
  const int left = static_cast<int>(cell.left) + 1;
  const int top = static_cast<int>(cell.top) + 1;
  const int size = static_cast<int>(cell.width) - 2;
  const Colour face = RowColour(cell.row + (layout.style == "b" ? 3 : layout.style == "c" ? 5 : 0));
  canvas.FillRect(left, top, size, size, kOutline);
  canvas.FillRect(left + 1, top + 1, size - 2, size - 2, face);
  if (layout.style == "Leaders" || layout.style == "Anon") {
    canvas.FillEllipse(cell.CentreX(), cell.CentreY() + size * 0.15, size * 0.18, size * 0.18, {240, 220, 160});
  } else if (layout.style == "Units") {
    canvas.Line({left + size * 0.25, top + size * 0.55}, {left + size * 0.75, top + size * 0.85}, size * 0.06, {255, 255, 255});
    canvas.Line({left + size * 0.75, top + size * 0.55}, {left + size * 0.25, top + size * 0.85}, size * 0.06, {255, 255, 255});
  }
  canvas.Number(left + 2, top + 2, cell.index, std::max(1, size / 32));
}

// Standing figures: a body and a head in the row's colour, a musket or lance toward the
// facing of the column, and the cell number at the feet.
void PaintFigure(SheetCanvas& canvas, const Cell& cell) {
  const Colour body = RowColour(cell.row);
  const double cx = cell.CentreX();
  const double cy = cell.CentreY();
  canvas.FillEllipse(cx, cy, cell.width * 0.16, cell.height * 0.28, kOutline);
  canvas.FillEllipse(cx, cy, cell.width * 0.13, cell.height * 0.25, body);
  canvas.FillEllipse(cx, cy - cell.height * 0.32, cell.width * 0.09, cell.width * 0.09, {236, 200, 170});
  const double angle = (cell.column % 6) * 3.14159 / 3 - 3.14159 / 2;
  canvas.Line({cx, cy}, {cx + std::cos(angle) * cell.width * 0.4, cy + std::sin(angle) * cell.height * 0.4},
              std::max(1.0, cell.width / 30), kOutline);
  if (cell.height >= 24) canvas.Number(static_cast<int>(cell.left) + 1, static_cast<int>(cell.top) + 1, cell.index, 1);
}

void PaintBase(SheetCanvas& canvas, const Cell& cell) {
  canvas.FillEllipse(cell.CentreX(), cell.CentreY(), cell.width * 0.46, cell.height * 0.42, kOutline);
  canvas.FillEllipse(cell.CentreX(), cell.CentreY(), cell.width * 0.42, cell.height * 0.36, RowColour(cell.row / 2));
  const double angle = (cell.column % 3) * 3.14159 / 3 - 3.14159 / 2;
  canvas.Line({cell.CentreX(), cell.CentreY()},
              {cell.CentreX() + std::cos(angle) * cell.width * 0.4, cell.CentreY() + std::sin(angle) * cell.height * 0.36},
              std::max(1.0, cell.height / 8), {255, 255, 255});
}

// Animation frames: a burst that grows over the twelve frames of a row, or a puff of smoke.
void PaintEffect(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout) {
  const double growth = (cell.column + 1) / 12.0;
  const double r = cell.width * 0.45 * growth;
  if (layout.style == "explosion") {
    canvas.FillEllipse(cell.CentreX(), cell.CentreY(), r, r, {230, 120, 30});
    canvas.FillEllipse(cell.CentreX(), cell.CentreY(), r * 0.6, r * 0.6, {255, 220, 90});
  } else {
    canvas.FillEllipse(cell.CentreX(), cell.CentreY(), r, r * 0.7, {220, 220, 220});
  }
}

void PaintStructure(SheetCanvas& canvas, const Cell& cell) {
  const std::vector<Spot> hex = CellHex(cell, 0.9);
  const auto side = Side(hex, cell.column % 6);
  canvas.Line(side.first, side.second, std::max(2.0, cell.height * 0.2), cell.row == 0 ? kStone : Colour{90, 80, 80});
}

void PaintCell(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout, const Palette& palette) {
  switch (layout.kind) {
    case SheetKind::Ground: PaintGround(canvas, cell, layout, palette); return;
    case SheetKind::Features:
      if (layout.style == "3D") {
        PaintFeature(canvas, cell, RaisedFeatureRow(cell.row), palette);
      } else {
        PaintFlatFeature(canvas, cell, FlatFeatureRow(cell.row), palette);
      }
      return;
    case SheetKind::Trees: PaintFeature(canvas, cell, cell.row % 5 == 1 ? Feature::Orchard : Feature::Forest, palette); return;
    case SheetKind::Water: PaintFeature(canvas, cell, cell.row == 0 ? Feature::Water : Feature::Shallow, palette); return;
    case SheetKind::RoadSet: PaintRoadSet(canvas, cell, layout); return;
    case SheetKind::Hexsides: PaintHexside(canvas, cell, palette); return;
    case SheetKind::ShoreEdges:
      layout.style == "2D" ? PaintFlatShore(canvas, cell) : PaintShore(canvas, cell);
      return;
    case SheetKind::Bridge: PaintBridge(canvas, cell); return;
    case SheetKind::Watercourse: PaintWatercourse(canvas, cell, layout, palette); return;
    case SheetKind::RaisedHexside: PaintRaisedHexside(canvas, cell); return;
    case SheetKind::Fords: PaintFord(canvas, cell); return;
    case SheetKind::SlopeSides: PaintSlope(canvas, cell, layout); return;
    case SheetKind::Symbols: PaintCounter(canvas, cell, layout); return;
    case SheetKind::Figures: PaintFigure(canvas, cell); return;
    case SheetKind::Bases: PaintBase(canvas, cell); return;
    case SheetKind::Effect: PaintEffect(canvas, cell, layout); return;
    case SheetKind::Structure: PaintStructure(canvas, cell); return;
  }
}

struct Job {
  const SheetLayout* layout;
  int season;
};

}  // namespace

SheetCanvas PaintMapSheet(const SheetLayout& layout, int season) {
  SheetCanvas canvas(layout.Width(), layout.Height());
  const Palette& palette = SeasonPalette(season);
  for (int row = 0; row < layout.rows; ++row) {
    for (int column = 0; column < layout.columns; ++column) {
      // Cells sit where the view looks for them: at the scaled "100" positions, truncated.
      const int left = layout.Scale(column * layout.baseCellWidth);
      const int top = layout.Scale(row * layout.baseCellHeight);
      const Cell cell{static_cast<double>(left),
                      static_cast<double>(top),
                      static_cast<double>(layout.Scale((column + 1) * layout.baseCellWidth) - left),
                      static_cast<double>(layout.Scale((row + 1) * layout.baseCellHeight) - top),
                      column,
                      row,
                      row * layout.columns + column};
      PaintCell(canvas, cell, layout, palette);
    }
  }
  return canvas;
}

void WriteMapSheets(const std::filesystem::path& home) {
  std::vector<Job> jobs;
  for (const SheetLayout& layout : MapSheetLayouts()) {
    jobs.push_back({&layout, 0});
    if (!layout.seasonal) continue;
    for (int season = 1; season < kSeasonCount; ++season) jobs.push_back({&layout, season});
  }
  std::atomic<std::size_t> next{0};
  std::mutex failureLock;
  std::exception_ptr failure;
  const auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      try {
        const Job& job = jobs[i];
        const std::filesystem::path folder = home / "Map" / std::string(*SeasonFolder(job.season));
        PaintMapSheet(*job.layout, job.season).WritePng(folder / (job.layout->name + ".png"));
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> workers;
  for (unsigned i = 1; i < threads; ++i) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  if (failure) std::rethrow_exception(failure);
}
