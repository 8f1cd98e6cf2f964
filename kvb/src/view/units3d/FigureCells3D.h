#pragma once

#include "kvb/src/view/art/FigureSheets3D.h"
#include "kvb/src/view/geometry/MapPoint.h"

struct MapUnit;

// Which figure and base cell shows a unit in the 3D zooms, and where the base stands
// against the unit's place point. The formulas address the sheet layouts of
// FigureSheets3D.h; a cell that would lie outside its sheet is kNoCell.

inline constexpr int kNoCell = -1;

// What the cell choice depends on besides the unit.
struct FigureArt {
  int title3DVariant = kSiegeFigureVariant;
  bool siegeTitle = true;
  int nations = 0;
  FigureRowOffsets rows;  // measured from the loaded sheets
};

// The base sheet type 0 to 6 (letters a to g) of a unit.
int BaseSpriteType(const MapUnit& unit);

// How the bases show: with the units or alone, and which tint marks the first highlight.
struct BaseLook {
  bool unitsShown = true;
  bool basesShown = true;
  bool alternativeHighlight = false;  // option "highlight": swaps the two tints
};
// The base cell for a unit with its overlay mark (0 to 2), selected or not.
int BaseSpriteCell(const MapUnit& unit, int nations, int mark, bool selected, const BaseLook& look);

// The base's centre relative to the place point at a 3D zoom: the base stands under the
// figure's feet.
MapPoint BaseOffset(const MapUnit& unit, int zoom);

// The lift of a unit standing on the hex's fort wall: higher on the wall, and guns on a
// second wall toward one side moved aside.
struct WallSides {
  int secondWalls = 0;  // the sides of the hex's second walls (0 or None for none)
  bool walls = false;   // the hex has walls
};
MapPoint WallOffset(const MapUnit& unit, const WallSides& sides, int zoom);

// The figure sheet type 0 to 6 of a unit; `afloat` for a unit crossing water as a boat.
int UnitSpriteType(const MapUnit& unit, bool afloat, bool siegeTitle);
// The figure cell of a unit in the sheet of its type.
int UnitSpriteCell(const MapUnit& unit, bool afloat, const FigureArt& art);
