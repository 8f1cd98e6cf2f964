#pragma once

#include <string>

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/units/OverlayMark.h"
#include "kvb/src/view/units/StrengthLabel.h"
#include "kvb/src/view/units/UnitCanvas.h"

class Control;
class MapState;
struct HexRange;
struct Objective;

// The display switches of the unit layer.
struct UnitLayerSwitches {
  bool unitsShown = true;
  bool supplySourcesShown = true;
  bool divisionColours = false;   // option "colors"
  bool leadersOnTop = false;      // option "leaders"
  bool alternativeHighlight = false;  // option "highlight": swaps the two counter tints
  int style = 0;  // option "units": 0 pictures, 1 symbols, 2 blocks
};

// The box of an objective's value below its counter square (size S, top-left corner given).
MapRect ObjectiveValueBox(int zoom, int left, int top, int size);

// The hex has anything of the unit layer to draw, at the 2D and the 3D zooms alike (in 3D
// also the losses of the fighting there).
bool NeedsUnitLayer(const Control& game, const MapState& state, const UnitLayerSwitches& switches, int x, int y);
// The objective of the hex has a holder and is shown.
bool IsObjectiveDrawn(const Control& game, const MapState& state, int x, int y);

// What belongs to the forces, drawn over the flat terrain of a block of hexes in two passes
// (each column by column): first the works (fort structures, breastworks, stakes, bridges,
// abatis, trenches), then the forces (the counters of each stack with its underlay, leaders,
// division colours and formation marks, the melee mark, objectives with their value box,
// supply sources and ladders). It reads the game at drawing time and keeps nothing.
class UnitLayer2D {
public:
  UnitLayer2D(const Control& game, const MapState& state, const UnitLayerSwitches& switches, const UnitOverlay& overlay,
              UnitCanvas& canvas);

  void Draw(const HexRange& range);
  // "Map Unit Strength" and "Map Combat Modifiers".
  void DrawStrengthLabels(const HexRange& range);
  // The modifiers are dark on light in the seasons 1 and 2 (snow, frozen), light on dark otherwise.
  void DrawCombatModifierLabels(const HexRange& range, int season);

  // The hex has anything of this layer to draw.
  bool NeedsUnitLayer(int x, int y) const;
  // What the strength label of a hex with units tells.
  HexStrengthFigures StrengthFigures(int x, int y) const;

private:
  using UnitNode = LinkedList<MapUnit>::Node;

  void DrawWorks(int x, int y);
  void DrawFortStructures(int x, int y);
  void DrawSideMarks(int x, int y, DirectionSet sides, int firstCell);
  void DrawBridge(int x, int y);
  void DrawHexFlagMark(int x, int y, int flag, int zoom0Cell, int zoomCell);
  void DrawForces(int x, int y);
  void DrawHexUnits(int x, int y);
  void DrawUnitCounter(const UnitNode& top, int x, int y, bool close);
  void DrawLeaderCounter(const UnitNode& top, int x, int y);
  void DrawBackground(const MapUnit& unit, const MapRect& rect, int x, int y);
  void DrawDivisionColour(const MapUnit& unit, int x, int y);
  void DrawIcon(const MapUnit& unit, const MapRect& rect, bool detailed);
  void DrawPicture(const MapUnit& unit, const MapRect& rect, int x, int y, bool shown);
  void DrawFormationSymbol(const MapUnit& unit, const MapRect& rect);
  void DrawMarchMarks(const MapUnit& unit, const MapRect& rect, bool shown);
  void DrawObjective(const Objective& objective, int x, int y);
  void DrawLadder(int x, int y);

  bool IsFogSide(int side) const;
  bool IsPictureZoom() const;
  int CounterSize() const;
  MapRect CounterSquare(int x, int y) const;
  void DrawCell(UnitSheet sheet, int cell, const MapRect& rect, int perRow = 12);

  const Control& game_;
  const MapState& state_;
  const UnitLayerSwitches& switches_;
  const UnitOverlay& overlay_;
  UnitCanvas& canvas_;
};
