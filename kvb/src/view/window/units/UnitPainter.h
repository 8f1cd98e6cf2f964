#pragma once

#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/units/OverlayMark.h"
#include "kvb/src/view/units/UnitLayer2D.h"
#include "kvb/src/view/window/units/UnitArtSet.h"

class Control;
class MapDraw;
class wxDC;

// Paints the forces over the flat terrain of a map rectangle: the unit layer, then the
// combat modifier and unit strength labels when they are shown. It owns the unit sheets and
// reads the game and the view at drawing time.
class UnitPainter {
public:
  UnitPainter(Control& game, const MapDraw& view);

  // In the 2D zooms; the 3D zooms draw their units hex by hex with the terrain.
  void Paint(wxDC& dc, const MapRect& area, const UnitLayerSwitches& switches, const UnitOverlay& overlay) const;
  const UnitArtSet& Art() const { return art_; }

private:
  Control& game_;
  const MapDraw& view_;
  UnitArtSet art_;
};
