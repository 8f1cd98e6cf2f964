#pragma once

#include "kvb/src/rules/TripFire.h"

// A layer of the game object: fire while moving.
class MoveFire : public TripFire {
public:
  MoveFire();
  ~MoveFire() override;
};
