#pragma once

#include <array>
#include <cstddef>

#include "kvb/src/Units/map/HexDirection.h"

// The three directions, tried in turn, in which a screen or a line of an order spreads from
// a hex, by the order's scan direction (0 to 7). A code outside 0 to 7 spreads nowhere.
constexpr std::array<HexDirection, 3> SpreadDirections(int scanDirection) {
  using D = HexDirection;
  constexpr std::array<std::array<HexDirection, 3>, 8> kSpreads{{
      {D::DownLeft, D::Down, D::DownRight},
      {D::DownRight, D::Down, D::DownLeft},
      {D::UpLeft, D::Up, D::UpRight},
      {D::UpRight, D::Up, D::UpLeft},
      {D::UpRight, D::DownRight, D::Down},
      {D::UpLeft, D::DownLeft, D::Down},
      {D::DownRight, D::UpRight, D::Up},
      {D::DownLeft, D::UpLeft, D::Up},
  }};
  if (scanDirection < 0 || scanDirection >= static_cast<int>(kSpreads.size())) return {D::None, D::None, D::None};
  return kSpreads[static_cast<std::size_t>(scanDirection)];
}
