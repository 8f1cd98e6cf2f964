#pragma once

class MapState;

// The first sheet row of the road-crossed cells of each terrain that has them.
struct RoadCrossedRows {
  int forest = 0;
  int orchard = 0;
  int village = 0;
};

// A cell of a sheet, counted in cells.
struct SheetCellIndex {
  int column = 0;
  int row = 0;
};

// Whether the hex is a forest, orchard or village crossed by roads: its trees or houses then
// come from a cell that leaves those roads free.
bool IsRoadCrossedFeature(const MapState& state, int x, int y);

// The cell of such a hex, flat or raised alike: the terrain's variant for the roads' sides,
// six cells a row from the terrain's first row.
SheetCellIndex RoadCrossedCell(const MapState& state, int x, int y, const RoadCrossedRows& rows);
