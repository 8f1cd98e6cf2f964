#pragma once

#include "kvb/src/Ai/Control.h"

// A game whose computer plays one side with fog of war (none while fowSide is -1), as the
// control layer will answer.
class FowGame : public Control {
public:
  bool IsAutomaticWithFow(int side) const override { return fowSide != -1 && side == fowSide; }
  int fowSide = -1;
};
