#pragma once

#include "common/addons/LinkedList.h"
#include "kvb/kvb/widgets/IconList.h"
#include "kvb/src/Units/state/MapUnit.h"

// The icon list of a list of units held apart from the map: row r shows the unit at
// position r + 1 of its own copy of the list.
class CounterList : public IconList {
public:
  CounterList(wxWindow* parent, wxWindowID id, const LinkedList<MapUnit>& units);

  const MapUnit* UnitAt(int row) const override { return RowUnit(units_, row); }
  const LinkedList<MapUnit>& Units() const { return units_; }

private:
  LinkedList<MapUnit> units_;
};
