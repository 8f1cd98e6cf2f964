#pragma once

#include <memory>
#include <vector>

#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/overlay/OrderArrows.h"
#include "kvb/src/view/overlay/OverlayMarks.h"
#include "kvb/src/view/window/SheetImage.h"

class HexLighting;
class MapDraw;
class UnitArtSet;
class wxDC;
enum class HexShade;

// Paints what the overlay models choose over a map rectangle: the night shade under the
// units, the marks of the last fire and melee with the fire line, the move marks, the
// computer opponent's order arrows, and the highlight shade over the hexes a highlight
// leaves unlit. It reads the view at drawing time; the symbol sheets of the flat zooms are
// the unit layer's.
class OverlayPainter {
public:
  OverlayPainter(const MapDraw& view, const UnitArtSet& unitArt);

  void PaintNightShades(wxDC& dc, const MapRect& area, const HexLighting& lighting, int shadeCell) const;
  void PaintHighlightShades(wxDC& dc, const MapRect& area, const HexLighting& lighting) const;
  // style: the 2D unit style, which picks the flat symbol sheet.
  void PaintMarks(wxDC& dc, const CombatMarks& combat, const std::vector<HexSymbol>& moveMarks, int style) const;
  void PaintOrderArrows(wxDC& dc, const std::vector<OrderArrowPlan>& arrows) const;

private:
  // Calls paint(x, y) for every hex of the area that has the shade.
  template <class Paint>
  void ForEachShadedHex(const MapRect& area, const HexLighting& lighting, HexShade shade, Paint paint) const;
  void PaintSymbol(wxDC& dc, const HexSymbol& symbol, int style) const;
  SheetImage* SymbolSheet(int style) const;

  const MapDraw& view_;
  const UnitArtSet& unitArt_;
  std::unique_ptr<SheetImage> raisedSymbols50_;
  std::unique_ptr<SheetImage> raisedSymbols100_;
};
