/*
 * Paints the units of one map rectangle. The constructor loads both art sets and measures the
 * figure sheets once; Paint then turns the rectangle into a hex range and hands it to the 2D or 3D
 * layer, with the labels last so that they lie over the units.
 */
#include "kvb/src/view/window/units/UnitPainter.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/view/text/MapTextLayout.h"
#include "kvb/src/view/window/MapDraw.h"
#include "kvb/src/view/window/units/DcUnitCanvas.h"
#include "kvb/src/view/window/units/DcUnitCanvas3D.h"

namespace {

constexpr int kNightShade = 3;
constexpr int kDawnShade = 4;
constexpr int kDuskShade = 5;

}  // namespace

UnitPainter::UnitPainter(const Control& game, MapDraw& view) : game_(game), view_(view) {
  // Only the titles of engine variant 1 have forts.
  art_.Load(engineVariant == kSiegeEngineVariant);
  art3D_.Load(engineVariant == kSiegeEngineVariant);
  // The sheets' own heights tell where their rows of routed units, uncrewed guns and boats
  // begin, measured on the "100" sheets whatever the zoom.
  const int nations = Nations().NationCount();
  // FigureHeights holds zeros until art3D_.Load has measured the sheets, so this has to follow the
  // load above.
  figureArt_ = {artLayout, IsSiegeTitle(), nations, MeasureFigureSheets(art3D_.FigureHeights(), artLayout, nations)};
}

void UnitPainter::Paint(wxDC& dc, const MapRect& area, const UnitLayer3DSwitches& switches, const UnitOverlay& overlay,
                        const SelectedUnitMarks& selected) {
  if (view_.Map() == nullptr) return;
  const HexRange range = view_.VisibleHexRange(area.left, area.top, area.Width(), area.Height());
  if (range.columns <= 0 || range.rows <= 0) return;
  DcUnitCanvas canvas(dc, view_, view_.Art(), art_, switches.common.style,
                      view_.Fonts().Font(NumberFontIndex(view_.Zoom())), labelStamps_);
  if (view_.Is3D()) {
    art3D_.UseZoom(view_.Zoom());
    // The 3D canvas is handed the flat one, which is why that is built before the zoom is checked.
    DcUnitCanvas3D canvas3D(dc, view_, art3D_, canvas, area);
    UnitLayer3DSwitches shaded = switches;
    shaded.nightShade = NightShadeKind();
    UnitLayer3D(game_, view_, shaded, overlay, selected, figureArt_, canvas3D).Draw(range);
  }
  // Built in 3D as well, because the labels below are drawn through this layer in both modes.
  UnitLayer2D layer(game_, view_, switches.common, overlay, canvas);
  if (!view_.Is3D()) layer.Draw(range);
  if (view_.showCombatModifiers) layer.DrawCombatModifierLabels(range, view_.Season());
  if (view_.showUnitStrengths) layer.DrawStrengthLabels(range);
}

int UnitPainter::NightShadeKind() const {
  // Dawn and dusk take a shade even while IsDaylight holds; dark hours with neither flag fall
  // through to 3.
  if (!view_.NightShading() || (game_.IsDaylight() && !game_.IsDawn() && !game_.IsDusk())) return 0;
  if (game_.IsDawn()) return kDawnShade;
  return game_.IsDusk() ? kDuskShade : kNightShade;
}
