#pragma once

#include <array>

#include "kvb/src/Ai/Control.h"

// A game whose sides may be played by the computer with fog of war.
class FogGame : public Control {
public:
  bool IsAutomaticWithFow(int side) const override { return side >= 0 && side <= 1 && fog[side]; }
  std::array<bool, 2> fog{};
};
