#include "kvb/kvb/widgets/UnitList.h"

#include "kvb/src/Units/Forces.h"

UnitList::UnitList(wxWindow* parent, wxWindowID id, const Forces& game, Selection selection)
    : IconList(parent, id, selection), game_(game) {}

void UnitList::SetHex(HexCoor hex) {
  hex_ = hex;
  Refresh();
}

// A hex off the map has an empty stack.
const MapUnit* UnitList::UnitAt(int row) const { return RowUnit(game_.unitStacks.At(hex_.x, hex_.y), row); }
