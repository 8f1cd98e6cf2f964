#pragma once

#include "kvb/src/rules/Isolation.h"

// A layer of the game object: the phase sequence, the status line, objective points and victory.
class Scenario : public Isolation {
public:
  Scenario();
  ~Scenario() override;
};
