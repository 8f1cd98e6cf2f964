#pragma once

#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/units/OverlayMark.h"
#include "kvb/src/view/units3d/FigureCells3D.h"
#include "kvb/src/view/units3d/UnitLayer3D.h"
#include "kvb/src/view/window/units/UnitArtSet.h"
#include "kvb/src/view/window/units/UnitArtSet3D.h"
#include "kvb/src/view/window/units/StrengthLabelStamps.h"

class Control;
class MapDraw;
class wxDC;

// Paints the forces over the terrain of a map rectangle: the unit layer of the zoom (counters
// in 2D, figures in 3D), then the combat modifier and unit strength labels when they are
// shown. It owns the unit sheets and reads the game and the view at drawing time.
class UnitPainter {
public:
  UnitPainter(const Control& game, MapDraw& view);

  void Paint(wxDC& dc, const MapRect& area, const UnitLayer3DSwitches& switches, const UnitOverlay& overlay,
             const SelectedUnitMarks& selected);
  const UnitArtSet& Art() const { return art_; }

private:
  // The time-of-day shade the 3D layer lays again over the hexes it draws twice: 3 night,
  // 4 dawn, 5 dusk; 0 in full daylight or without night shading.
  int NightShadeKind() const;

  const Control& game_;
  MapDraw& view_;
  UnitArtSet art_;
  UnitArtSet3D art3D_;
  FigureArt figureArt_;
  StrengthLabelStamps labelStamps_;
};
