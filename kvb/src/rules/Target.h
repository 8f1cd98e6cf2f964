#pragma once

#include "kvb/src/rules/Spotted.h"

// A layer of the game object: fire legality and fire resolution.
class Target : public Spotted {
public:
  Target();
  ~Target() override;
};
