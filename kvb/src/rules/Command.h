#pragma once

#include "kvb/src/rules/Supply.h"

// A layer of the game object: command range and the removal of disorder.
class Command : public Supply {
public:
  Command();
  ~Command() override;
};
