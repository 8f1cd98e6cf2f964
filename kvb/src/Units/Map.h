#pragma once

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/Phase.h"
#include "kvb/src/Units/state/TurnState.h"

// The third base layer of the game object: the map and the game clock. The grid is
// built before everything that is sized by it and destroyed after it.
class Map : public Phase {
public:
  Map();
  ~Map();

  // 1 x 1 until a map is loaded; its width and height size every per-hex table.
  HexGrid grid;
  // The current time, the acting side, the phase and the turn.
  TurnState turnState;
};
