#pragma once

#include <random>

#include "common/addons/RandomSC.h"

// The generators of opportunity fire's random choices that no situation keys: the order
// in which candidate hexes are tried, and the picks among equal candidates. Both are
// seeded from the system, so the choices differ from game to game; a test seeds them.
struct TripFireRandom {
  std::mt19937 shuffle{std::random_device{}()};
  RandomSC ties;  // seeded from the clock
};
