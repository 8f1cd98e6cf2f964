#pragma once

#include "kvb/kvb/widgets/IconList.h"
#include "kvb/src/Units/map/HexCoor.h"

class Forces;

// The icon list of one hex's units in stack order: row r shows the (r + 1)-th unit of the
// stack, and rows past the stack's end stay blank.
class UnitList : public IconList {
public:
  UnitList(wxWindow* parent, wxWindowID id, const Forces& game, Selection selection = Selection::Single);

  // The hex whose stack the rows show; (-1, -1), no hex, until it is set.
  void SetHex(HexCoor hex);
  HexCoor Hex() const { return hex_; }

  const MapUnit* UnitAt(int row) const override;

private:
  const Forces& game_;
  HexCoor hex_;
};
