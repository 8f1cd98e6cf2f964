#pragma once

#include <random>

#include "kvb/src/Units/support/RandomDraws.h"

// The generator of the order in which opportunity fire tries its candidate hexes, seeded
// from the game's general generator when the game is built; a test reseeds it. The picks
// among equal candidates use the game's tie-break generator (TieBreakRandom).
struct TripFireRandom {
  std::mt19937 shuffle{DrawSeed(Draw::General)};
};
