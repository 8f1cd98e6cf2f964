#pragma once

#include "kvb/src/rules/Fatigue.h"

// A layer of the game object: strength sums, presence tests and movement tests over stacks and hexes.
class Count : public Fatigue {
public:
  Count();
  ~Count() override;
};
