#pragma once

#include <cstdint>

// Every random decision of the game draws through this interface.
class Random {
public:
  virtual ~Random() = default;
  // A fraction in [0, 1).
  virtual double Next() = 0;
};

// The millisecond part (0 to 999) of the current time shifted left by 16 bits: so only
// 1,000 different seeds, all multiples of 65,536.
std::uint32_t ClockSeed();
