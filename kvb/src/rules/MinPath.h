#pragma once

#include "kvb/src/Scenario/Scenario.h"

// A layer of the game object: path queries through the path solver: paths, reachable areas and fort areas.
class MinPath : public Scenario {
public:
  MinPath();
  ~MinPath() override;
};
