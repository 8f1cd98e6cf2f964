#pragma once

#include <string_view>

#include "kvb/src/view/RgbColour.h"
#include "kvb/src/view/geometry/MapPoint.h"

class Item;

// The colour patch that tells divisions apart on their counters (option "colors").

// The division (or higher organisation) a counter's item belongs to: its nearest ancestor of
// level 3 or above, or the item itself when it has none.
const Item* DivisionOf(const Item& item);

// A colour from the name's bytes: each channel one of 0, 51, ... 255, never all three dark.
// The bytes are taken unsigned, so any name gives a colour on that scale.
RgbColour DivisionColour(std::string_view name);
RgbColour DivisionColour(const Item& organization);

// The patch on a counter square of size S with top-left (left, top) at a zoom.
MapRect DivisionColourRect(int zoom, int left, int top, int size);
