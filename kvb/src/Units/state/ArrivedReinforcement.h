#pragma once

#include "kvb/src/Units/map/HexCoor.h"

// A reinforcement that arrived: its 1-based position in the schedule as it stood when the
// entry was removed (after the removals before it in the same turn), and its hex.
struct ArrivedReinforcement {
  int position = 0;
  HexCoor hex;
};
