#pragma once

#include "kvb/src/Units/Units.h"

// A layer of the game object: units next to enemies become known to them.
class Unknown : public Units {
public:
  Unknown();
  ~Unknown() override;

  // The opponent of the side is played by the computer with fog of war.
  virtual bool IsOpponentAutomaticWithFow(int side) const;
};
