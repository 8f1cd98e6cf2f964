#include "kvb/kvb/widgets/IconRowLayout.h"

#include <algorithm>

#include "common/addons/ProgramOptions.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/view/units/UnitIcons.h"

namespace {

// The icon stands 5 pixels left of the row, the marker overlaps the icon's clear right
// margin by 7 pixels, and the text starts 25 pixels after the marker's place.
constexpr int kIconShiftLeft = 5;
constexpr int kMarkerShiftLeft = 7;
constexpr int kMarkerAdvance = 25;

MapRect CellAt(int left, int top) { return {left, top, left + kSymbolCellSize, top + kSymbolCellSize}; }

bool ShowsDisorderMarker(const MapUnit& unit) {
  return unit.Has(kDisordered) && unit.item->Kind() != ItemKind::Leader;
}

}  // namespace

MapRect SymbolCell(int index) {
  return CellAt(index % kSymbolCellsPerRow * kSymbolCellSize, index / kSymbolCellsPerRow * kSymbolCellSize);
}

int IconRowHeight(int textHeight) { return std::max(kIconRowHeight, textHeight); }

int WholeRowsHeight(int height, int frame, int rowHeight, int minimumRows) {
  const int rows = std::max(minimumRows, (height - frame) / rowHeight);
  return frame + rows * rowHeight;
}

int IconListUnitStyle() { return static_cast<int>(GameOptions::programOptions.units.Get()); }

int IconListIcon(const MapUnit& unit, int unitStyle) { return UnitIconIndex(unit, true, true, 0, unitStyle); }

std::optional<IconRowLayout> LayOutIconRow(const MapUnit* unit, const MapRect& row, IconRowState state, int unitStyle) {
  if (unit == nullptr || unit->item == nullptr) return std::nullopt;
  // Icons taller than the row are centred on it and reach above and below; the division
  // rounds toward zero.
  const int centred = row.top + (row.Height() - kSymbolCellSize) / 2;
  IconRowLayout layout;
  int textLeft = row.left;
  layout.icon = {CellAt(textLeft - kIconShiftLeft, centred), SymbolCell(IconListIcon(*unit, unitStyle))};
  textLeft += kSymbolCellSize;
  if (ShowsDisorderMarker(*unit)) {
    layout.disorderMarker = SheetCellCopy{CellAt(textLeft - kMarkerShiftLeft, centred - 1), SymbolCell(kDisorderMarkerCell)};
    textLeft += kMarkerAdvance;
  }
  layout.textArea = {textLeft, row.top, row.right, row.bottom};
  layout.greyed = state.greyed;
  layout.highlighted = state.selected;
  layout.focusFrame = state.focused;
  return layout;
}
