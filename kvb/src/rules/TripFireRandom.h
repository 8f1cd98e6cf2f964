#pragma once

#include <random>

// The generator of the order in which opportunity fire tries its candidate hexes. It is
// seeded from the system, so the order differs from game to game; a test seeds it. The
// picks among equal candidates use the game's tie-break generator (TieBreakRandom).
struct TripFireRandom {
  std::mt19937 shuffle{std::random_device{}()};
};
