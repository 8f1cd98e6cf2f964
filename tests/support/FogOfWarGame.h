#pragma once

#include <array>

#include "kvb/src/Ai/Control.h"

// A game whose sides a test may hand to the computer playing with fog of war: a side is
// hidden while its flag is set, and none is at first. Each side's opponent answers to match.
class FogOfWarGame : public Control {
public:
  bool IsAutomaticWithFow(int side) const override;
  bool IsOpponentAutomaticWithFow(int side) const override;

  std::array<bool, 2> fog{};
};
