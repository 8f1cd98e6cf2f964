#pragma once

#include <cstdint>

#include "common/addons/Random.h"

// A 32-bit linear congruential generator that advances on every draw.
class RandomSC : public Random {
public:
  RandomSC();  // seeded from the clock
  explicit RandomSC(std::uint32_t seed) : seed(seed) {}

  // The low 31 bits of the next state as a fraction; never 1.
  double Next() override;

  std::uint32_t seed;  // read and set directly by the callers that reseed it
};
