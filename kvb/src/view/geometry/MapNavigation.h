#pragma once

#include <vector>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/view/geometry/ScrollPage.h"

// How the map view moves over the map: the scroll position that brings a hex into view,
// the single steps of a smooth scroll, the hex a zoom change keeps in the middle, and the
// zoom level a zoom step reaches.

// The position that brings (x, y) into the middle half of the page, moving as little as
// possible: a hex already there keeps the present position. Held in 0 ... the ranges.
ScrollPosition NearestScrollPosition(ScrollPosition present, const ScrollPage& page, int x, int y, int columnRange,
                                     int rowRange);

// The positions a smooth scroll passes through from `from` to `to`, one column at a time
// first, then one row at a time; the last is `to`; empty when they are equal.
std::vector<ScrollPosition> SmoothScrollSteps(ScrollPosition from, ScrollPosition to);

// The hex a zoom change keeps in the middle of the page: the hex now in the middle of the
// page when the view centre is kept, else the current hex.
HexCoor ZoomAnchorHex(bool keepViewCentre, ScrollPosition present, const ScrollPage& page, HexCoor currentHex);

// Whether the view can show the zoom level: 0 to 4, the 3D levels only with the 3D art.
bool IsZoomAvailable(int level, bool has3DArt);

// The zoom level one step in (+1) or out (-1) from `level`; the 3D levels only with the
// 3D art. The level itself when the step leads nowhere.
int SteppedZoomLevel(int level, int step, bool has3DArt);

// A mouse wheel turn: zoom in for a positive delta, out for a negative one; nothing (the
// level itself) for a zero delta or while the "wheel" option is off.
int WheelZoomLevel(int level, int wheelDelta, bool wheelOn, bool has3DArt);
