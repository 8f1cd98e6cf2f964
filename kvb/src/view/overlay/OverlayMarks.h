#pragma once

#include <optional>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/view/geometry/MapPoint.h"

class Control;
class Geometry;
class HexGrid;

// A symbol cell laid on a hex at counter size: the marks of the last fire and melee and
// the move marks.
struct HexSymbol {
  HexCoor hex;
  int cell = 0;

  bool operator==(const HexSymbol&) const = default;
};

// The last fire and melee as the map marks them, read from the game.
struct CombatMarks {
  HexCoor meleeHex;
  bool meleeMarkShown = true;
  HexCoor sightBlockHex;
  HexCoor firingHex;
  MapUnit firingUnit;
  HexCoor targetHex;
  MapUnit targetUnit;

  static CombatMarks Of(const Control& game, bool meleeMarkShown);
};

// The marks in drawing order: the melee mark, the hex that blocked the last line of sight
// and, in the flat zooms, the target mark.
std::vector<HexSymbol> CombatSymbols(const CombatMarks& marks, bool raised);
// The fire line, flat zooms only: from the firing hex to a different target hex, the
// firing hex on the map.
std::optional<std::pair<HexCoor, HexCoor>> FireLine(const CombatMarks& marks, const HexGrid& map, bool raised);
// A line between two hexes that can be drawn: both set, different, the first on the map.
bool IsDrawableLine(HexCoor from, HexCoor to, const HexGrid& map);

// The ends of the fire line: the hex centres, and in the raised zooms the anchor of the
// firing unit's place in its hex and of the target unit's place when there is a target unit.
MapPoint FireLineStart(const Geometry& geometry, HexCoor hex, const MapUnit& firingUnit);
MapPoint FireLineEnd(const Geometry& geometry, HexCoor hex, const MapUnit& targetUnit);
// The map rectangle to redraw for a line: spanned by its ends, grown by half a column
// pitch across and half a hex down and up.
MapRect LineRedrawRect(const Geometry& geometry, MapPoint from, MapPoint to);

// The square a mark covers, centred on the hex: 64 pixels in zooms 2 and 4, else 32; and
// the mark's cell on the symbol sheet of the zoom, twelve cells a row.
MapRect CounterSquare(const Geometry& geometry, HexCoor hex);
MapRect CounterCellSource(int zoom, int cell);

// The move marks of the hexes listed: the cell of each marked hex's mark (its mark + 2).
std::vector<HexSymbol> MoveSymbols(const Control& game);
