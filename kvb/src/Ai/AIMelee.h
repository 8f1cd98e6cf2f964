#pragma once

#include "kvb/src/Ai/AI.h"

// A layer of the game object: the computer opponent's choice of melees.
class AIMelee : public AI {
public:
  AIMelee();
  ~AIMelee() override;
};
