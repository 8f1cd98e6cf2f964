#pragma once

#include "kvb/src/rules/Target.h"

// A layer of the game object: morale: disorder checks, rout, rally and fatigue recovery.
class Rout : public Target {
public:
  Rout();
  ~Rout() override;
};
