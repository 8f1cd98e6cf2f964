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
#include "kvb/src/view/terrain3d/ShorePieces3D.h"
#include "tools/artgen/FigureArt.h"
#include "tools/artgen/NationColours.h"
#include "tools/artgen/SheetCanvas.h"
#include "tools/artgen/SheetCell.h"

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

// A raised hex as the 3D cells show it, on the "100" scale of a 150-wide cell: the top face
// in the upper 64 pixels, the front skirt below it reaching the bottom of the cell.
struct RaisedHex {
  std::vector<Spot> face;
  std::vector<Spot> skirt;
};

RaisedHex RaisedHexOf(const Cell& cell) {
  const double s = cell.width / 150;
  const double bottom = cell.height / s;
  const auto at = [&](double x, double y) { return Spot{cell.left + x * s, cell.top + y * s}; };
  return {{at(1, 32), at(38, 0), at(112, 0), at(149, 32), at(112, 64), at(38, 64)},
          {at(1, 32), at(38, 64), at(112, 64), at(149, 32), at(149, bottom - 32), at(112, bottom), at(38, bottom),
           at(1, bottom - 32)}};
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

// The raised shore: every piece the view cuts from the sheet shows sand where it falls along
// the rim of the water hex it is drawn on (the hex's top face at the "100" scale), and lets
// the water show through elsewhere.
void PaintRaisedShore(SheetCanvas& canvas, const SheetLayout& layout) {
  std::vector<ShorePiece> pieces;
  for (int land = 1; land < 64; ++land) {
    for (const ShorePiece& piece : ShorePieces3D(DirectionSet(land))) {
      if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) pieces.push_back(piece);
    }
  }
  // How far inside the top face (|x| up to 74 at the middle, |y| up to 32) a point lies.
  const auto depth = [](double x, double y) { return std::min(32 - std::abs(y), (74 - std::abs(x)) * 32 / 37 - std::abs(y)); };
  const double scale = layout.scalePercent / 100.0;
  for (int py = 0; py < canvas.Height(); ++py) {
    for (int px = 0; px < canvas.Width(); ++px) {
      const double sx = px / scale;
      const double sy = py / scale;
      // Pieces share parts of the sheet: a pixel is sand only where every piece that shows
      // it puts it on the rim, so no piece brings sand into open water.
      double rim = 1e9;
      for (const ShorePiece& piece : pieces) {
        if (sx < piece.sourceX || sx >= piece.sourceX + piece.width || sy < piece.sourceY || sy >= piece.sourceY + piece.height) {
          continue;
        }
        const double d = depth(piece.offsetX - piece.width / 2 + (sx - piece.sourceX), piece.offsetY - piece.height / 2 + (sy - piece.sourceY));
        rim = std::abs(d - 3.5) > std::abs(rim - 3.5) || rim > 1e8 ? d : rim;
      }
      if (rim > -2 && rim < 9) canvas.FillRect(px, py, 1, 1, Shade(kSand, rim < 3 ? 0.8 : 1.0));
    }
  }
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

// A stretch of stream or creek along a hex side. Each of the 27 tiles serves one piece; the
// piece's side decides the slant: level (H) along the Up side, falling to the right (B)
// along the Up-Right and Down-Left sides, rising (F) along the Up-Left and Down-Right ones.
void PaintWatercourse(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout, const Palette& palette) {
  static constexpr char kSlantByTile[] = "BFHBBHBBHHFFHFBBBFHBFFHFBFF";
  const bool stream = layout.style == "stream";
  const char slant = cell.index < 27 ? kSlantByTile[cell.index] : 'H';
  const double slope = slant == 'H' ? 0.0 : (slant == 'F' ? -0.36 : 0.36);
  const Spot from{cell.left + 3, cell.CentreY() - slope * cell.height};
  const Spot to{cell.left + cell.width - 3, cell.CentreY() + slope * cell.height};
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

// Slope faces between a raised hex and the hex behind it, on the "100" scale of a 120-pixel
// cell centred where the view puts it: the hex's side runs from `from` to `to`. A rising
// slope shows the face of the higher hex behind, eight pixels a level; a falling one only a
// shadow along the edge. Columns: Up, Up-Right, Up-Left rising, Up-Right, Up-Left, Up falling.
// The road variant has the three rising columns and a road climbing the face.
void PaintSlope(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout) {
  struct Edge {
    Spot from, to;
  };
  static constexpr Edge kEdges[] = {{{-37, 0}, {37, 0}}, {{-18, -2}, {19, 30}}, {{18, -2}, {-19, 30}}};
  static constexpr int kRisingEdge[] = {0, 1, 2, 1, 2, 0};
  const bool roads = layout.style == "roads";
  const int difference = roads ? cell.row % 3 + 1 : cell.row % 4 + 1;
  const bool falling = !roads && cell.column >= 3;
  const bool water = !roads && cell.row < 4;
  const double s = cell.width / 120;
  const Edge& edge = kEdges[kRisingEdge[cell.column % 6]];
  const auto at = [&](Spot p, double lift) { return Spot{cell.CentreX() + p.x * s, cell.CentreY() + (p.y - lift) * s}; };
  if (falling) {
    canvas.Line(at(edge.from, 0), at(edge.to, 0), std::max(1.0, 2 * s), water ? Colour{40, 80, 150} : Colour{70, 96, 52});
    return;
  }
  const double rise = 8.0 * difference;
  const Colour face = water ? Colour{46, 86, 150} : Shade(Colour{150, 124, 84}, 1.0 - 0.06 * difference);
  canvas.FillPolygon({at(edge.from, 0), at(edge.from, rise), at(edge.to, rise), at(edge.to, 0)}, face);
  if (roads) {
    static constexpr Colour kRoadColours[] = {{150, 40, 30}, {136, 96, 56}, {178, 150, 100}, {30, 30, 30}};
    const Spot middle{(edge.from.x + edge.to.x) / 2, (edge.from.y + edge.to.y) / 2};
    canvas.Line(at(middle, 0), at(middle, rise), std::max(1.0, 7 * s), kRoadColours[std::min(cell.row / 3, 3)]);
  }
}

Colour RowColour(int row) {
  static constexpr Colour kColours[] = {{40, 70, 160},  {170, 40, 40},  {60, 130, 60}, {190, 150, 40},
                                        {110, 60, 140}, {40, 140, 150}, {150, 90, 50}, {90, 90, 90}};
  return kColours[row % std::size(kColours)];
}

// The cells of the 2D symbol sheets that are whole counters or marks; every other cell is
// an icon drawn over a counter background.
constexpr int kFirstNationCell = 12;
constexpr int kNationCells = 4 * 7;
constexpr int kFirstObjectiveCell = 72;
constexpr int kObjectiveCells = 7;
constexpr int kCompassCell = 9;  // the marker the place-label layer draws at the compass hex
constexpr int kDisorderCell = 11 * 12 + 3;  // the mark the icon lists draw beside a disordered unit

// A counter background of a nation: the plain counter, the two highlight tints and the mark
// of unidentified units.
void PaintNationCounter(SheetCanvas& canvas, const Cell& cell, int left, int top, int size) {
  const int nation = (cell.index - kFirstNationCell) / 4;
  const int kind = (cell.index - kFirstNationCell) % 4;
  static constexpr Colour kTints[] = {{255, 255, 255}, {255, 255, 255}, {250, 220, 40}, {0, 0, 0}};
  const double share[] = {0.0, 0.55, 0.6, 0.35};
  const Colour face = Mix(NationColour(nation), kTints[kind], share[kind]);
  canvas.FillRect(left, top, size, size, kOutline);
  canvas.FillRect(left + 1, top + 1, size - 2, size - 2, face);
  if (kind == 3) canvas.FillEllipse(cell.CentreX(), cell.CentreY(), size * 0.2, size * 0.2, {255, 255, 255});
}

// An objective: a flag in the holder's colour on a pole.
void PaintObjective(SheetCanvas& canvas, const Cell& cell, int left, int top, int size) {
  const Colour flag = NationColour(cell.index - kFirstObjectiveCell);
  canvas.FillRect(left + size / 4, top + size / 6, std::max(2, size / 16), size * 2 / 3, kOutline);
  canvas.FillRect(left + size / 4, top + size / 6, size / 2, size / 3, kOutline);
  canvas.FillRect(left + size / 4 + 1, top + size / 6 + 1, size / 2 - 2, size / 3 - 2, flag);
}

// The compass marker: a ring with a needle from the lower left to the upper right.
void PaintCompass(SheetCanvas& canvas, const Cell& cell, int size) {
  const double cx = cell.CentreX();
  const double cy = cell.CentreY();
  canvas.FillEllipse(cx, cy, size * 0.42, size * 0.42, kOutline);
  canvas.FillEllipse(cx, cy, size * 0.36, size * 0.36, {245, 240, 220});
  canvas.Line({cx - size * 0.3, cy + size * 0.3}, {cx, cy}, std::max(1.0, size / 12.0), kOutline);
  canvas.Line({cx, cy}, {cx + size * 0.3, cy - size * 0.3}, std::max(1.0, size / 12.0), {190, 30, 30});
}

// The disorder mark: a red disc with a white exclamation mark. The icon lists draw it
// beside the unit's icon in rows about half a cell high, so it stays near the middle and
// carries no number.
void PaintDisorderMark(SheetCanvas& canvas, const Cell& cell, int size) {
  const double cx = cell.CentreX();
  const double cy = cell.CentreY();
  const double r = size * 0.24;
  canvas.FillEllipse(cx, cy, r, r, kOutline);
  canvas.FillEllipse(cx, cy, r - std::max(1.0, size / 30.0), r - std::max(1.0, size / 30.0), {200, 30, 30});
  const double stroke = std::max(2.0, size / 12.0);
  canvas.Line({cx, cy - r * 0.6}, {cx, cy + r * 0.1}, stroke, {255, 255, 255});
  canvas.FillEllipse(cx, cy + r * 0.45, stroke / 2, stroke / 2, {255, 255, 255});
}

// An icon: a framed plate in the middle of the cell, clear around it so the counter below
// shows.
void PaintIcon(SheetCanvas& canvas, int left, int top, int size, const SheetLayout& layout) {
  const int inset = size / 5;
  const Colour plate = layout.style == "c" ? Colour{230, 230, 200} : layout.style == "b" ? Colour{210, 230, 250} : Colour{245, 245, 245};
  canvas.FillRect(left + inset, top + inset, size - 2 * inset, size - 2 * inset, kOutline);
  canvas.FillRect(left + inset + 1, top + inset + 1, size - 2 * inset - 2, size - 2 * inset - 2, plate);
  canvas.Line({left + inset + 1.0, top + inset + 1.0}, {left + size - inset - 2.0, top + size - inset - 2.0}, 1, kOutline);
  canvas.Line({left + size - inset - 2.0, top + inset + 1.0}, {left + inset + 1.0, top + size - inset - 2.0}, 1, kOutline);
}

// The pictures of units and of named leaders lie on the counter of the unit's nation, which
// the view draws first: they leave its face clear, so every picture shows its nation.
bool IsPictureOnCounter(const SheetLayout& layout) { return layout.style == "Units" || layout.style == "Leaders"; }

// Counters and marks. The 2D symbol sheets hold nation counters, objective flags and icons
// that leave the counter below them visible; the anonymous leaders' sheets hold whole
// counters, the other picture sheets figures for a counter. Each cell carries its number, so a tester can tell which cell the view drew.
void PaintCounter(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout) {
  const int left = static_cast<int>(cell.left) + 1;
  const int top = static_cast<int>(cell.top) + 1;
  const int size = static_cast<int>(cell.width) - 2;
  const bool symbols2D = layout.name.rfind("2DSymbols", 0) == 0;
  const bool nation = symbols2D && cell.index >= kFirstNationCell && cell.index < kFirstNationCell + kNationCells;
  const bool objective = symbols2D && cell.index >= kFirstObjectiveCell && cell.index < kFirstObjectiveCell + kObjectiveCells;
  const bool compass = symbols2D && cell.index == kCompassCell;
  if (symbols2D && cell.index == kDisorderCell) {
    PaintDisorderMark(canvas, cell, size);
    return;
  }
  const bool icon = symbols2D && !nation && !objective && !compass;
  if (compass) {
    PaintCompass(canvas, cell, size);
  } else if (nation) {
    PaintNationCounter(canvas, cell, left, top, size);
  } else if (objective) {
    PaintObjective(canvas, cell, left, top, size);
  } else if (icon) {
    PaintIcon(canvas, left, top, size, layout);
  } else if (!IsPictureOnCounter(layout)) {
    // The anonymous leaders lie a row per nation.
    const Colour face = layout.style == "Anon" ? NationColour(cell.row) : RowColour(cell.row);
    canvas.FillRect(left, top, size, size, kOutline);
    canvas.FillRect(left + 1, top + 1, size - 2, size - 2, face);
  }
  if (layout.style == "Leaders" || layout.style == "Anon") {
    canvas.FillEllipse(cell.CentreX(), cell.CentreY() + size * 0.15, size * 0.21, size * 0.21, kOutline);
    canvas.FillEllipse(cell.CentreX(), cell.CentreY() + size * 0.15, size * 0.18, size * 0.18, {240, 220, 160});
  } else if (layout.style == "Units") {
    for (const auto& [thickness, colour] : {std::pair{size * 0.12, kOutline}, std::pair{size * 0.06, Colour{255, 255, 255}}}) {
      canvas.Line({left + size * 0.25, top + size * 0.55}, {left + size * 0.75, top + size * 0.85}, thickness, colour);
      canvas.Line({left + size * 0.75, top + size * 0.55}, {left + size * 0.25, top + size * 0.85}, thickness, colour);
    }
  }
  const int block = std::max(1, size / 32);
  canvas.Number(icon ? left + size / 5 + 1 : left + 2, icon ? top + size / 5 + 1 : top + 2, cell.index, block);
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

// The shades of the map view in the last row of "2DFeatures" and "3DGround", beside the
// blocked ground of column 0: columns 1 and 2 the highlight shade over unlit hexes (on the
// raised sheet only over the top face), 3 night, 4 dawn, 5 dusk. They are see-through.
constexpr int kShadeRow = 16;

bool IsShadeCell(const Cell& cell, const SheetLayout& layout) {
  const bool shadeSheet = layout.kind == SheetKind::Ground ? layout.style == "raised"
                                                           : layout.kind == SheetKind::Features && layout.style == "2D";
  return shadeSheet && cell.row == kShadeRow && cell.column >= 1 && cell.column <= 5;
}

void PaintShade(SheetCanvas& canvas, const Cell& cell, bool raised) {
  struct Shade {
    Colour colour;
    std::uint8_t alpha;
  };
  static constexpr Shade kShades[] = {
      {{0, 0, 0}, 120}, {{0, 0, 0}, 120}, {{12, 16, 56}, 150}, {{92, 70, 140}, 100}, {{140, 70, 30}, 100}};
  const Shade& shade = kShades[cell.column - 1];
  if (!raised) {
    canvas.FillPolygon(CellHex(cell, 1.0), shade.colour, shade.alpha);
    return;
  }
  const RaisedHex hex = RaisedHexOf(cell);
  canvas.FillPolygon(hex.face, shade.colour, shade.alpha);
  if (cell.column >= 3) canvas.FillPolygon(hex.skirt, shade.colour, shade.alpha);
}

void PaintCell(SheetCanvas& canvas, const Cell& cell, const SheetLayout& layout, const Palette& palette) {
  if (IsShadeCell(cell, layout)) {
    PaintShade(canvas, cell, layout.kind == SheetKind::Ground);
    return;
  }
  switch (layout.kind) {
    case SheetKind::Ground: PaintGround(canvas, cell, layout, palette); return;
    case SheetKind::Features:
      if (layout.style == "3D") {
        // The raised features stand on a face centred 85 pixels down the 140-pixel cell;
        // rows 4 and 5 hold the villages crossed by roads.
        if (cell.row >= 4) {
          PaintRaisedBetweenRoads(canvas, cell, Feature::Village, 85, palette);
        } else {
          PaintRaisedFeature(canvas, cell, RaisedFeatureRow(cell.row), 85, palette);
        }
      } else {
        PaintFlatFeature(canvas, cell, FlatFeatureRow(cell.row), palette);
      }
      return;
    case SheetKind::Trees: {
      // Forest rows 0 and 2-4 (crossed by roads), orchard rows 1 and 5. The plain rows are
      // drawn a ground offset above the hex centre, so their face centre lies 62 pixels down
      // the 94-pixel cell; the road-crossed rows are centred on the hex, face centre mid-cell.
      const Feature trees = cell.row == 1 || cell.row == 5 ? Feature::Orchard : Feature::Forest;
      if (cell.row >= 2) {
        PaintRaisedBetweenRoads(canvas, cell, trees, 47, palette);
      } else {
        PaintRaisedFeature(canvas, cell, trees, 62, palette);
      }
      return;
    }
    case SheetKind::Water: PaintRaisedHex(canvas, cell, cell.row == 0 ? palette.water : palette.shallow); return;
    case SheetKind::RoadSet: PaintRoadSet(canvas, cell, layout); return;
    case SheetKind::Hexsides: PaintHexside(canvas, cell, palette); return;
    case SheetKind::ShoreEdges:
      if (layout.style == "3D") {
        PaintRaisedShore(canvas, layout);
      } else {
        PaintFlatShore(canvas, cell);
      }
      return;
    case SheetKind::Bridge: PaintBridge(canvas, cell); return;
    case SheetKind::Watercourse: PaintWatercourse(canvas, cell, layout, palette); return;
    case SheetKind::RaisedHexside: PaintRaisedHexside(canvas, cell); return;
    case SheetKind::Fords: PaintFord(canvas, cell); return;
    case SheetKind::SlopeSides: PaintSlope(canvas, cell, layout); return;
    case SheetKind::Symbols:
      if (layout.style != "3D" || !PaintSymbol3D(canvas, cell)) PaintCounter(canvas, cell, layout);
      return;
    case SheetKind::Figures: PaintFigure3D(canvas, cell, layout.style[0] - 'a', layout.rows); return;
    case SheetKind::Bases: PaintBase3D(canvas, cell, layout.rows); return;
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
