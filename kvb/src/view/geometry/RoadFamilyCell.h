#pragma once

#include "kvb/src/Units/map/HexsideFeature.h"

class HexGrid;

// The cell of a road sheet for one road class of a hex: the position of its side set in the
// side-set order, the sides of `joined` added when that class is the higher one (a lower road
// class thus meets a higher one at a shared side, while a higher class shows only its own
// sides). -1 when the hex has no side of the class or the set is not in the order.
int RoadFamilyCell(const HexGrid& map, int x, int y, HexsideFeature roadClass, HexsideFeature joined);
