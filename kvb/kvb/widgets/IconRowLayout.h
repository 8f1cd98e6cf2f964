#pragma once

#include <optional>

#include "kvb/src/view/geometry/MapPoint.h"

struct MapUnit;

// Where the pieces of one row of an icon list go: the unit's counter icon from the symbol
// sheet, the disorder marker beside it and the row's text to their right. It draws nothing;
// the list box paints what it says.

// The symbol sheet's cells.
inline constexpr int kSymbolCellSize = 32;
inline constexpr int kSymbolCellsPerRow = 12;
// The disorder marker's cell: column 3 of row 11.
inline constexpr int kDisorderMarkerCell = 11 * kSymbolCellsPerRow + 3;

// One cell of the symbol sheet and where it goes.
struct SheetCellCopy {
  MapRect destination;
  MapRect source;
};

// How a row stands besides its unit.
struct IconRowState {
  bool selected = false;
  bool focused = false;
  bool greyed = false;
};

struct IconRowLayout {
  SheetCellCopy icon;
  std::optional<SheetCellCopy> disorderMarker;  // disordered units that are not leaders
  MapRect textArea;     // filled with the background, then the text, left and centred vertically
  bool greyed = false;  // the text in the greyed font and colour
  bool highlighted = false;  // selected: the text area takes the highlight colours, never the icons
  bool focusFrame = false;  // focused: a focus frame around the text area
};

// The rectangle of a symbol sheet cell: column index mod 12, row index / 12.
MapRect SymbolCell(int index);

// The rows' height before the text asks for more: the icon, centred, and the disorder
// marker one pixel above it stay inside their own row and never reach into the next.
inline constexpr int kIconRowHeight = kSymbolCellSize + 2;

// The row's height: at least the icon's, and tall enough for the text.
int IconRowHeight(int textHeight);

// The fewest rows an icon list shows when its dialog opens.
inline constexpr int kOpeningRows = 3;

// The height of a list that shows only whole rows: of the rows inside its frame at the given
// height, those that fit whole, and at least the minimum.
int WholeRowsHeight(int height, int frame, int rowHeight, int minimumRows);

// The 2D unit style the lists draw in: the "units" option's, as on the map.
int IconListUnitStyle();

// The counter icon's cell of a unit in the lists: its detailed panel icon under the 2D unit
// style.
int IconListIcon(const MapUnit& unit, int unitStyle);

// The layout of the row's unit inside the row's rectangle. A row without a unit (or whose
// unit has no item) stays blank: no icon, no text.
std::optional<IconRowLayout> LayOutIconRow(const MapUnit* unit, const MapRect& row, IconRowState state, int unitStyle);
