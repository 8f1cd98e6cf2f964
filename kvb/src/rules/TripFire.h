#pragma once

#include "kvb/src/rules/Melee.h"

// A layer of the game object: opportunity fire after a move.
class TripFire : public Melee {
public:
  TripFire();
  ~TripFire() override;
};
