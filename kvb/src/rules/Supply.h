#pragma once

#include "kvb/src/rules/MoveFire.h"

// A layer of the game object: ammunition supply.
class Supply : public MoveFire {
public:
  Supply();
  ~Supply() override;
};
