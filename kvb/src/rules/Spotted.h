#pragma once

#include "kvb/src/rules/Sight.h"

// A layer of the game object: spotting and fog of war: which hexes each side's enemy has seen.
class Spotted : public Sight {
public:
  Spotted();
  ~Spotted() override;
};
