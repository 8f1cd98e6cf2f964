/*
 * Answers from the fog flags; a side other than 0 or 1 has none.
 */
#include "tests/support/FogOfWarGame.h"

#include "kvb/src/Units/support/EngineHelpers.h"

bool FogOfWarGame::IsAutomaticWithFow(int side) const { return (side == 0 || side == 1) && fog[side]; }

bool FogOfWarGame::IsOpponentAutomaticWithFow(int side) const { return IsAutomaticWithFow(OtherSide(side)); }
