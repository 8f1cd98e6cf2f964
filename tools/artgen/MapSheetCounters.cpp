// The counters, icons and marks of the map sheets, and the frames of the animations.
#include <algorithm>
#include <utility>

#include "kvb/src/view/art/SheetLayout.h"
#include "tools/artgen/MapSheetPainting.h"
#include "tools/artgen/NationColours.h"

namespace map_sheet {
namespace {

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

}  // namespace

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

}  // namespace map_sheet
