#pragma once

#include "kvb/src/Ai/AIMove.h"

// The top layer of the game object: who controls each side. The one game object is a
// Control.
class Control : public AIMove {
public:
  Control();
  ~Control() override;
};
