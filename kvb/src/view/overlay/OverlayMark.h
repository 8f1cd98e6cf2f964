#pragma once

#include "kvb/src/Units/Forces.h"

class Count;
class UnitOverlay;

// The highlight a unit standing in (x, y) takes under the overlay: 0 none, 1 the first
// tint, 2 the second. Without an overlay, units committed to a melee attack take the
// first. Units of a side the computer plays with fog of war show nothing the player
// could not know.
int OverlayMark(Count& game, const UnitOverlay& overlay, const UnitNode& unit, int x, int y);
