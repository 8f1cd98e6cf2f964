#pragma once

#include "kvb/src/Units/map/HexDirection.h"

enum class Flank { Left, Right };

// The side of its hex toward which a unit facing the direction deploys into extended
// line: one side counter-clockwise for the left flank, two sides clockwise for the right.
// The two answers are opposite sides of the hex, so the line runs straight through it.
// A facing that is not one direction gives None.
HexDirection FlankDirection(HexDirection facing, Flank flank);
