#pragma once

#include "kvb/src/Ai/AIFire.h"

// A layer of the game object: the computer opponent's movement.
class AIMove : public AIFire {
public:
  AIMove();
  ~AIMove() override;
};
