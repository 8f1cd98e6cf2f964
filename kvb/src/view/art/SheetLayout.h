#pragma once

#include <string>
#include <vector>

// What a sheet holds, so the art generator knows what to draw in its cells.
enum class SheetKind {
  Ground,         // one row per elevation level, six variants a row
  Features,       // terrain features by row, twelve variants a row
  RoadSet,        // one cell per side set, in the side-set order, six a row
  Hexsides,       // hexside features by row, one cell per side or own-side set
  ShoreEdges,     // shore pieces cut out by position
  Bridge,         // bridge by side column, whole and broken rows
  Water,          // deep and shallow water rows
  Trees,          // forest and orchard rows
  Watercourse,    // 27 tiles of stream or creek pieces, three a row
  RaisedHexside,  // raised hexside features by row, side columns
  Fords,          // one ford per side
  SlopeSides,     // slope faces by side and height difference
  Symbols,        // counters and marks, twelve square cells a row
  Figures,        // standing unit figures by facing
  Bases,          // figure bases, six a row
  Effect,         // animation frames, twelve a row
  Structure,      // walls, gates and towers by side, whole and damaged rows
};

// One sheet file of the "Map" art folder. Cells lie in a grid from the top-left corner;
// a "50" sheet's cells sit at half the "100" sheet's positions (truncated), a "200"
// sheet's at twice, which is how the view finds them.
struct SheetLayout {
  std::string name;        // file name without extension
  SheetKind kind;
  std::string style;       // what the generator varies within a kind (road class, letter...)
  int baseCellWidth = 0;   // cell size on the "100" scale
  int baseCellHeight = 0;
  int columns = 0;
  int rows = 0;
  int scalePercent = 100;  // 50, 100 or 200: the sheet is drawn at this share of the "100" scale
  bool seasonal = false;   // also written in each season folder

  // A length on the "100" scale at this sheet's scale.
  int Scale(int length) const { return length * scalePercent / 100; }
  int Width() const { return Scale(baseCellWidth * columns); }
  int Height() const { return Scale(baseCellHeight * rows); }
};

// Every sheet the map view loads, with its size.
const std::vector<SheetLayout>& MapSheetLayouts();
