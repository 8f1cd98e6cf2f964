/*
 * Draws overlay layers through a device context over the map picture. The shade passes walk the
 * hexes visible in an area, ask the lighting for the shade of each one and copy a sprite cell
 * through the view. The mark pass takes symbols and a fire line worked out by the overlay models
 * and places them by the view's hex positions and zoom. The view is read afresh in each call, so a
 * change of zoom needs no call here. Shades and marks draw nothing while the view has no map.
 */
#include "kvb/src/view/window/overlay/OverlayPainter.h"

#include <wx/dc.h>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/overlay/HexLighting.h"
#include "kvb/src/view/overlay/ShadeSprites.h"
#include "kvb/src/view/window/MapArtSet.h"
#include "kvb/src/view/window/MapDraw.h"
#include "kvb/src/view/window/OrderArrow.h"
#include "kvb/src/view/window/units/UnitArtSet.h"

namespace {

// The pen is built on the first call, not at program start, when the toolkit is not yet ready to
// make pens.
const wxPen& FireLinePen() {
  static const wxPen pen(wxColour(255, 0, 0), 2);
  return pen;
}

// Side 0 gets the blue pen; any other value gets the red one.
const wxPen& OrderPen(int side) {
  static const wxPen sideA(wxColour(0, 0, 255), 2);
  static const wxPen sideB(wxColour(255, 0, 0), 2);
  return side == 0 ? sideA : sideB;
}

void DrawSpriteCell(const MapDraw& view, wxDC& dc, const SpriteCell& cell) {
  view.DrawSprite(dc, cell.family, cell.centre.x, cell.centre.y, cell.width, cell.height, cell.sourceX, cell.sourceY);
}

}  // namespace

// Both raised symbol sheets are loaded here, whatever the zoom. The view and the unit art are kept
// by reference and must outlive the painter.
OverlayPainter::OverlayPainter(const MapDraw& view, const UnitArtSet& unitArt)
    : view_(view), unitArt_(unitArt), raisedSymbols50_(MapArtSet::LoadSheet("", "3DSymbols50")),
      raisedSymbols100_(MapArtSet::LoadSheet("", "3DSymbols100")) {}

template <class Paint>
void OverlayPainter::ForEachShadedHex(const MapRect& area, const HexLighting& lighting, HexShade shade,
                                      Paint paint) const {
  if (view_.Map() == nullptr) return;
  const HexRange range = view_.VisibleHexRange(area.left, area.top, area.Width(), area.Height());
  for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
    for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) {
      // The map test must come first, so that ShadeAt is asked only about hexes on the map.
      if (view_.Map()->IsOnMap(x, y) && lighting.ShadeAt(x, y) == shade) paint(x, y);
    }
  }
}

void OverlayPainter::PaintNightShades(wxDC& dc, const MapRect& area, const HexLighting& lighting, int shadeCell) const {
  ForEachShadedHex(area, lighting, HexShade::Night,
                   [&](int x, int y) { DrawSpriteCell(view_, dc, NightShadeSprite(view_, x, y, shadeCell)); });
}

void OverlayPainter::PaintHighlightShades(wxDC& dc, const MapRect& area, const HexLighting& lighting) const {
  ForEachShadedHex(area, lighting, HexShade::Highlight,
                   [&](int x, int y) { DrawSpriteCell(view_, dc, HighlightShadeSprite(view_, x, y)); });
}

void OverlayPainter::PaintMarks(wxDC& dc, const CombatMarks& combat, const std::vector<HexSymbol>& moveMarks,
                                int style) const {
  // FireLine and PaintSymbol both dereference the map without a test of their own and rely on this
  // one.
  if (view_.Map() == nullptr) return;
  for (const HexSymbol& symbol : CombatSymbols(combat, view_.Is3D())) PaintSymbol(dc, symbol, style);
  // The line lies over the combat symbols and under the move marks, by the order of drawing. The
  // changer gives the context its old pen back at the end of the block.
  if (const auto line = FireLine(combat, *view_.Map(), view_.Is3D())) {
    const wxDCPenChanger pen(dc, FireLinePen());
    dc.DrawLine(view_.HexX(line->first.x, line->first.y), view_.HexY(line->first.x, line->first.y),
                view_.HexX(line->second.x, line->second.y), view_.HexY(line->second.x, line->second.y));
  }
  for (const HexSymbol& symbol : moveMarks) PaintSymbol(dc, symbol, style);
}

// Marks of hexes off the map (a hostile battle file) are not drawn.
void OverlayPainter::PaintSymbol(wxDC& dc, const HexSymbol& symbol, int style) const {
  if (!view_.Map()->IsOnMap(symbol.hex.x, symbol.hex.y)) return;
  if (SheetImage* sheet = SymbolSheet(style)) {
    sheet->Draw(dc, CounterSquare(view_, symbol.hex), CounterCellSource(view_.Zoom(), symbol.cell));
  }
}

// The two 3D zooms have their own raised sheets and ignore the style; every other zoom takes the
// unit layer's flat sheet. The result may be null, and PaintSymbol then draws nothing.
SheetImage* OverlayPainter::SymbolSheet(int style) const {
  if (view_.Zoom() == kZoom3DOut) return raisedSymbols50_.get();
  if (view_.Zoom() == kZoom3DNormal) return raisedSymbols100_.get();
  return unitArt_.Sheet(UnitSheet::Symbols, view_.Zoom(), style);
}

void OverlayPainter::PaintOrderArrows(wxDC& dc, const std::vector<OrderArrowPlan>& arrows) const {
  for (const OrderArrowPlan& arrow : arrows) {
    OrderArrow(dc, OrderPen(arrow.side), view_.Is3D()).Draw(arrow.from.x, arrow.from.y, arrow.to.x, arrow.to.y, arrow.width);
  }
}
