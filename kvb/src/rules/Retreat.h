#pragma once

#include "kvb/src/rules/Move.h"

// A layer of the game object: retreat hexes, push-backs, and eliminations out of zones of control or by overstacking.
class Retreat : public Move {
public:
  Retreat();
  ~Retreat() override;
};
