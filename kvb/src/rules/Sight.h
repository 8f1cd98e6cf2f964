#pragma once

#include "kvb/src/rules/Retreat.h"

// A layer of the game object: line of sight between hexes.
class Sight : public Retreat {
public:
  Sight();
  ~Sight() override;
};
