#pragma once

#include <cstdint>

#include "common/addons/Random.h"

// A Mersenne Twister rebuilt from its seed on every draw: the same seed always gives the
// same value. The rules key the seed to a situation (units, hexes, the week) just before
// drawing, so a fire or melee repeated in the same week has the same outcome, also after
// reloading a game. A caller that wants another value must change the seed first.
class RandomMTW : public Random {
public:
  RandomMTW();  // seeded from the clock

  // 53 random bits from the first two outputs of a generator made from the seed.
  double Next() override;

  std::uint32_t seed;  // set directly by the callers that key a draw to a situation
};
