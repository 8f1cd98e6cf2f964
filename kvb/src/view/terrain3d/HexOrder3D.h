#pragma once

#include <vector>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/view/geometry/Geometry.h"

// The hexes of a range from back to front for the raised 3D view: row by row from the top,
// and in each row first the odd columns, which stand half a row further back, then the even
// ones. A hex drawn later may cover the ones drawn before it, never the reverse.
std::vector<HexCoor> HexesBackToFront(const HexRange& range);
