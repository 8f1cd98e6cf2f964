#pragma once

#include "kvb/src/rules/Command.h"

// A layer of the game object: isolation of units cut off from their side (an optional rule).
class Isolation : public Command {
public:
  Isolation();
  ~Isolation() override;
};
