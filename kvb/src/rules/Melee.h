#pragma once

#include "kvb/src/rules/Rout.h"

// A layer of the game object: melee legality, prediction and resolution.
class Melee : public Rout {
public:
  Melee();
  ~Melee() override;
};
