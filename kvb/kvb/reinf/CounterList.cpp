/*
 * Copies the units, so the rows can outlive the caller's list.
 */
#include "kvb/kvb/reinf/CounterList.h"

CounterList::CounterList(wxWindow* parent, wxWindowID id, const LinkedList<MapUnit>& units)
    : IconList(parent, id), units_(units) {}
