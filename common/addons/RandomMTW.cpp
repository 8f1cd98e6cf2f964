/*
 * Rebuilds the generator from the seed on each draw, so Next leaves no state behind.
 */
#include "common/addons/RandomMTW.h"

#include <random>

RandomMTW::RandomMTW() : seed(ClockSeed()) {}

double RandomMTW::Next() {
  std::seed_seq sequence{seed};
  std::mt19937 generator(sequence);
  const std::uint64_t low = generator();
  const std::uint64_t high = generator();
  constexpr double kTwoTo53 = 9007199254740992.0;
  // 32 high bits above 21 low ones stay below 2^53, hence never 1.
  return static_cast<double>((high << 21) + (low >> 11)) / kTwoTo53;
}
