#pragma once

#include "kvb/src/Units/Date.h"

// The second base layer of the game object. The clock and the phase it reaches through
// the turn state, which the Map layer holds after the grid.
class Phase : public Date {
public:
  Phase();
  ~Phase();
};
