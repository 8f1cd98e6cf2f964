#pragma once

#include <array>

// The frontage of one hex's stack, by 1-based stack position: the percent of the hex's
// front each unit fires across and its firing strength. A leader or wagon has 0 and
// -1.0; a unit that does not fit keeps 0 and 0. Positions past kFireTablePositions get
// no entry.
inline constexpr int kFireTablePositions = 128;

struct FireTable {
  std::array<int, kFireTablePositions + 1> percent{};  // index 0 unused
  std::array<double, kFireTablePositions + 1> strength{};
};
