#pragma once

#include <vector>

#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/units/OverlayMark.h"
#include "kvb/src/view/units/UnitLayer2D.h"
#include "kvb/src/view/units3d/FigureCells3D.h"
#include "kvb/src/view/units3d/FigurePlaces3D.h"
#include "kvb/src/view/units3d/SelectedUnitMarks.h"
#include "kvb/src/view/units3d/UnitCanvas3D.h"

class Control;
class MapState;
struct HexRange;

// The display switches of the 3D unit layer: those of the 2D layer and the 3D ones.
struct UnitLayer3DSwitches {
  UnitLayerSwitches common;
  bool basesShown = true;    // option "bases"
  bool flagsShown = true;    // option "flags"
  bool carnageShown = true;  // option "carnage"
  int nightShade = 0;        // the time-of-day shade while night shading applies: 3 night, 4 dawn, 5 dusk; 0 none
};

// The forces of the raised 3D zooms: every unit a figure on a base at its place in the hex,
// with flags, carried ladders, works, wrecks and the fallen, marks and objectives. Hexes go
// from back to front; a second pass draws the hexes in front of a fort or bridge again, so
// that their trees and figures stand before it. It reads the game at drawing time and keeps
// nothing; the canvas does all drawing.
class UnitLayer3D {
public:
  UnitLayer3D(const Control& game, const MapState& state, const UnitLayer3DSwitches& switches,
              const UnitOverlay& overlay, const SelectedUnitMarks& selected, const FigureArt& art,
              UnitCanvas3D& canvas);

  void Draw(const HexRange& range);
  void DrawHex(int x, int y);

private:
  void DrawFortStructures(int x, int y);
  void DrawBridge(int x, int y);
  void DrawHexFlagMarks(int x, int y);
  void DrawCarnage(int x, int y);
  void DrawWorks(int x, int y, bool front);
  void DrawLadder(int x, int y, bool front);
  void DrawForces(int x, int y);
  void DrawFarMarker(int x, int y);
  void DrawBases(int x, int y, const std::vector<PlacedFigure>& figures);
  void DrawBase(int x, int y, const PlacedFigure& figure);
  void DrawFigures(int x, int y, const std::vector<PlacedFigure>& figures);
  void DrawFigure(int x, int y, const PlacedFigure& figure);
  void DrawUnitFlag(const MapUnit& unit, MapPoint pos);
  void DrawCommanderFlag(int x, int y);
  void DrawMeleeMark(int x, int y);
  void DrawObjective(int x, int y);
  void DrawSecondPass(const HexRange& range);
  bool StandsBeforeFortOrBridge(int x, int y) const;

  // What stands in the hex is clipped where higher hexes in front hide it.
  bool NeedsClip(int x, int y, const std::vector<PlacedFigure>& figures) const;
  MapPoint PlacePoint(int x, int y, const PlacedFigure& figure) const;
  MapPoint WallLift(const MapUnit& unit, int x, int y) const;
  bool IsAfloat(const MapUnit& unit, int x, int y) const;
  bool IsFogSide(int side) const;
  int CounterSize() const;
  int Z(int zoom3Value) const;
  MapRect CounterSquare(int x, int y) const;
  void DrawSymbol(int cell, const MapRect& square);
  void DrawSymbolAt(int cell, MapPoint topLeft);

  const Control& game_;
  const MapState& state_;
  const UnitLayer3DSwitches& switches_;
  const UnitOverlay& overlay_;
  const SelectedUnitMarks& selected_;
  const FigureArt& art_;
  UnitCanvas3D& canvas_;
};
