#pragma once

#include <cstdint>

// Smooth integer noise over the map, the same on every machine and build: the value of a
// lattice point is a hash of its position and a seed, and points between are blended
// linearly. Values run from 0 to 255.
inline int LatticeValue(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<int>((h ^ (h >> 16)) & 0xff);
}

// Noise with lattice points every `cell` hexes.
inline int GroundNoise(int x, int y, int cell, std::uint32_t seed) {
  const int cx = x / cell;
  const int cy = y / cell;
  const int fx = x % cell;
  const int fy = y % cell;
  const int top = LatticeValue(cx, cy, seed) * (cell - fx) + LatticeValue(cx + 1, cy, seed) * fx;
  const int bottom = LatticeValue(cx, cy + 1, seed) * (cell - fx) + LatticeValue(cx + 1, cy + 1, seed) * fx;
  return (top * (cell - fy) + bottom * fy) / (cell * cell);
}
