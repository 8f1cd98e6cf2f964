// The roads, hexsides, shores, bridges, slopes and structures of the map sheets.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kvb/src/view/art/RoadCrossedTables.h"
#include "kvb/src/view/art/SheetLayout.h"
#include "kvb/src/view/terrain3d/ShorePieces3D.h"
#include "tools/artgen/MapSheetPainting.h"

namespace map_sheet {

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

void PaintStructure(SheetCanvas& canvas, const Cell& cell) {
  const std::vector<Spot> hex = CellHex(cell, 0.9);
  const auto side = Side(hex, cell.column % 6);
  canvas.Line(side.first, side.second, std::max(2.0, cell.height * 0.2), cell.row == 0 ? kStone : Colour{90, 80, 80});
}

}  // namespace map_sheet
