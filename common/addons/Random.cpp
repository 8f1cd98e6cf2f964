/*
 * Turns the wall clock into a starting seed for generators that are given none.
 */
#include "common/addons/Random.h"

#include <chrono>

std::uint32_t ClockSeed() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
  return static_cast<std::uint32_t>(milliseconds) << 16;
}
