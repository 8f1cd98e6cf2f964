/*
 * Draws the boxes of a hex's stack in layers from back to front: the box cell of the nation, then
 * strips and pictures, then the texts. Positions inside a box are offsets from its top-left
 * corner, so a box can be painted anywhere. Units and leaders each have an ordinary view, with
 * name and army strips, and a details view, with a column of strips under longer texts. The
 * painter keeps references to the art and the text painter, so both must outlive it.
 */
#include "kvb/kvb/hexinfo/UnitBoxPainter.h"

#include <wx/dc.h>

#include "kvb/kvb/hexinfo/PanelArt.h"
#include "kvb/kvb/hexinfo/PanelTextPainter.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/view/hexinfo/InfoArtLayout.h"
#include "kvb/src/view/hexinfo/PanelArtCells.h"

namespace {

constexpr int kPictureLeft = 3;
constexpr int kPictureTop = 3;
constexpr int kStripLeft = 2;
constexpr int kStripTop = 84;

// The "Units" cell of a picture index; indices past the sheet wrap round to it.
void PictureCell(int index, int& sourceX, int& sourceY) {
  const int cells = info_art::kPicturesPerRow * info_art::kPictureRows;
  // The second remainder is for negative indices, whose first remainder is negative in C++: with
  // 40 cells, -3 becomes 37 and 43 becomes 3.
  const int i = ((index % cells) + cells) % cells;
  sourceX = (i % info_art::kPicturesPerRow) * info_art::kPictureWidth;
  sourceY = (i / info_art::kPicturesPerRow) * info_art::kPictureHeight;
}

}  // namespace

void UnitBoxPainter::PaintBoxCell(wxDC& dc, const char* sheet, int nation, bool selected, int cellWidth, int x,
                                  int y) const {
  // A box sheet has a row for each nation and two columns, the plain box on the left and the
  // selected one on the right. The nation is used as the row unchecked, so callers must pass 0 or
  // more.
  art_.DrawCell(dc, sheet, selected ? cellWidth : 0, nation * info_art::kBoxHeight, cellWidth, info_art::kBoxHeight, x, y);
}

// The name strip and under it the army strip of the side holding the unit's level of the hex.
void UnitBoxPainter::PaintStrips(wxDC& dc, const Control& game, HexCoor hex, const MapUnit& unit, int x, int y) const {
  art_.Draw(dc, "Unitname", x + kStripLeft, y + kStripTop);
  // The two levels of a hex can be held by different sides, so a unit on the wall takes its army
  // strip from level 1.
  const int level = unit.Has(kOnWall) ? 1 : 0;
  art_.Draw(dc, game.HexSide(hex.x, hex.y, level) == 0 ? "SideAArmy" : "SideBArmy", x + kStripLeft,
            y + kStripTop + art_.Height("Unitname"));
}

// The details view's column of name strips, as many as leave two strips' room at the bottom.
// The name and army strips, the counter marker at its place in the box and the name lines.
void UnitBoxPainter::PaintMarkedStrips(wxDC& dc, const UnitBoxView& view, const UnitBoxTexts& texts, int x, int y,
                                       wxPoint marker) const {
  PaintStrips(dc, view.game, view.hex, view.node.value, x, y);
  // The marker goes on after the strips, as it would be covered by them otherwise.
  art_.DrawSymbol(dc, CounterMarkerIndex(view.game, view.node.value), x + marker.x, y + marker.y);
  texts_.Paint(dc, texts.NameLines(), x, y);
}

// Starts 2 pixels down and steps by the strip's own height. If strips were 20 high and the box
// 130, they would start at 2, 22, 42 and 62; one at 82 would leave too little room.
void UnitBoxPainter::PaintStripColumn(wxDC& dc, int x, int y) const {
  const int h = art_.Height("Unitname");
  // A missing picture has height 0, and with a step of 0 the loop below would not end.
  if (h <= 0) return;
  for (int top = 2; top + h + 2 * h < info_art::kBoxHeight; top += h) art_.Draw(dc, "Unitname", x + kStripLeft, y + top);
}

void UnitBoxPainter::PaintUnit(wxDC& dc, const UnitBoxView& view, int x, int y, bool selected, bool details) const {
  const MapUnit& unit = view.node.value;
  const UnitBoxTexts texts(view);
  PaintBoxCell(dc, "Unitbox", unit.item->Nation(), selected, info_art::kUnitCellWidth, x, y);
  // A hidden unit falls back to the ordinary view even when details are asked for, unless it is
  // captured.
  if (!details || (texts.IsHidden() && !texts.IsCaptured())) {
    int sourceX = 0;
    int sourceY = 0;
    PictureCell(unit.item->Picture(), sourceX, sourceY);
    art_.DrawCell(dc, "Units", sourceX, sourceY, info_art::kPictureWidth, info_art::kPictureHeight, x + kPictureLeft,
                  y + kPictureTop);
    PaintMarkedStrips(dc, view, texts, x, y, {95, 98});
    texts_.Paint(dc, texts.UnitLines(), x, y);
    texts_.Paint(dc, texts.StateLabels(), x, y);
    return;
  }
  PaintStripColumn(dc, x, y);
  texts_.Paint(dc, texts.WeaponDetails(), x, y);
  texts_.Paint(dc, texts.OrganisationChain(), x, y);
}

void UnitBoxPainter::PaintPortrait(wxDC& dc, const UnitBoxView& view, int x, int y) const {
  const PortraitCell cell = LeaderPortrait(view.game, view.node.value, view.hex.x, view.hex.y);
  const int w = info_art::kPortraitWidth;
  const int h = info_art::kPortraitHeight;
  // The index counts along the rows of the sheet, so the remainder gives the column and the
  // quotient the row. The portrait starts 24 pixels left of the middle of the cell: in a cell 100
  // wide, at 26.
  art_.DrawCell(dc, cell.anonymous ? "Anon" : "Leaders", (cell.index % kPortraitsPerRow) * w,
                (cell.index / kPortraitsPerRow) * h, w, h, x + view.cellWidth / 2 - 24, y + info_art::kBoxHeight / 3 - 30);
}

void UnitBoxPainter::PaintLeader(wxDC& dc, const UnitBoxView& view, int x, int y, bool selected, bool details,
                                 bool backing) const {
  const MapUnit& unit = view.node.value;
  const UnitBoxTexts texts(view);
  const int nation = unit.item->Nation();
  // The backing must come first, as the leader box is painted over it at the same corner.
  if (backing) PaintBoxCell(dc, "Unitbox", nation, selected, info_art::kUnitCellWidth, x, y);
  PaintBoxCell(dc, "Leaderbox", nation, selected, info_art::kLeaderCellWidth, x, y);
  // A hidden leader stays in the ordinary view, captured or not.
  if (!details || texts.IsHidden()) {
    PaintMarkedStrips(dc, view, texts, x, y, {80, 60});
    PaintPortrait(dc, view, x, y);
    texts_.Paint(dc, texts.LeaderCommandLines(), x, y);
    return;
  }
  PaintStripColumn(dc, x, y);
  texts_.Paint(dc, texts.OrganisationChain(), x, y);
  texts_.Paint(dc, texts.LeaderDetails(), x, y);
}

void UnitBoxPainter::PaintUnknownStack(wxDC& dc, const Control& game, HexCoor hex, int x, int y) const {
  const int nation = game.HexNation(hex.x, hex.y);
  // A negative nation would point above the sheet, so the first row stands in for it.
  PaintBoxCell(dc, "Unitbox", nation < 0 ? 0 : nation, false, info_art::kUnitCellWidth, x, y);
  const int column = game.HexSide(hex.x, hex.y, 0) != 0 ? 1 : 0;
  art_.DrawCell(dc, "Unknown", column * info_art::kPictureWidth, 0, info_art::kPictureWidth, info_art::kPictureHeight,
                x + kPictureLeft, y + kPictureTop);
  const UnitStack& stack = game.unitStacks.At(hex.x, hex.y);
  // Only the strips come from the first unit, its name is not drawn; an empty stack gets no
  // strips.
  if (const UnitNode* first = stack.At(1)) PaintStrips(dc, game, hex, first->value, x, y);
  const PanelText word = CentredText(
      "Unknown", {kStripLeft + 1, kStripTop + 2, kStripLeft + 1 + art_.Width("Unitname"), kStripTop + 2 + art_.Height("Unitname")},
      panel_colour::kLight, PanelFont::kSmall);
  texts_.Paint(dc, {word, ShadowedLine("Unknown", 102, 6, info_art::kUnitCellWidth, panel_colour::kLight)}, x, y);
}
