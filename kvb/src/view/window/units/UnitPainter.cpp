#include "kvb/src/view/window/units/UnitPainter.h"

#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/view/text/MapTextLayout.h"
#include "kvb/src/view/window/MapDraw.h"
#include "kvb/src/view/window/units/DcUnitCanvas.h"

UnitPainter::UnitPainter(Control& game, const MapDraw& view) : game_(game), view_(view) {
  // Only the titles of engine variant 1 have forts.
  art_.Load(engineVariant == 1);
}

void UnitPainter::Paint(wxDC& dc, const MapRect& area, const UnitLayerSwitches& switches, const UnitOverlay& overlay) const {
  if (view_.Is3D() || view_.Map() == nullptr) return;
  const HexRange range = view_.VisibleHexRange(area.left, area.top, area.Width(), area.Height());
  if (range.columns <= 0 || range.rows <= 0) return;
  DcUnitCanvas canvas(dc, view_, view_.Sprites(), art_, switches.style, view_.Fonts().Font(NumberFontIndex(view_.Zoom())));
  UnitLayer2D layer(game_, view_, switches, overlay, canvas);
  layer.Draw(range);
  if (view_.showCombatModifiers) layer.DrawCombatModifierLabels(range, view_.Season());
  if (view_.showUnitStrengths) layer.DrawStrengthLabels(range);
}
