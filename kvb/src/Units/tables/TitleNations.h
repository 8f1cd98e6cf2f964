#pragma once

#include <array>
#include <cstddef>

// One nation of a title's built-in data.
struct TitleNation {
  const char* name;
  int side;  // 0 or 1
  int red;
  int green;
  int blue;
};

// This title's nations. Their colours are the one table every picture of a nation follows:
// the counters, figures and flags the art tool paints and the marks the window draws. The
// first side's nations wear warm colours and the second side's cool ones, so the two armies
// differ at a glance; within a side each nation has its own.
inline constexpr std::array<TitleNation, 7> kFerrowenNations = {{
    {"Ferrowen", 0, 176, 32, 32},
    {"Holt Reach", 0, 214, 122, 30},
    {"Caldmoor", 0, 150, 60, 110},
    {"Order of the Vessary", 0, 230, 210, 150},
    {"Marcher League", 1, 40, 70, 170},
    {"Dunrake", 1, 30, 120, 120},
    {"Isle of Orrin", 1, 90, 160, 190},
}};

// The other titles of the series carry one neutral nation per side.
inline constexpr std::array<TitleNation, 2> kNeutralNations = {{
    {"First Nation", 0, 176, 32, 32},
    {"Second Nation", 1, 40, 70, 170},
}};

// The first of the nations that belongs to the side: the side's own colour is its colour.
template <std::size_t N>
constexpr const TitleNation& FirstNationOfSide(const std::array<TitleNation, N>& nations, int side) {
  for (const TitleNation& nation : nations) {
    if (nation.side == side) return nation;
  }
  return nations.front();
}
