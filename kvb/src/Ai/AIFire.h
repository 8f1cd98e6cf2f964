#pragma once

#include "kvb/src/Ai/AIMelee.h"

// A layer of the game object: the computer opponent's choice of fire.
class AIFire : public AIMelee {
public:
  AIFire();
  ~AIFire() override;
};
