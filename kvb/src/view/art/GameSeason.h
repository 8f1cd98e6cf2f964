#pragma once

#include <string_view>

#include "kvb/src/Units/state/GroundState.h"

// The seasons of the map's art (their folders: SeasonFolder): none, snow, frozen, autumn
// and arid.
inline constexpr int kNoSeason = 0;
inline constexpr int kSnowSeason = 1;
inline constexpr int kFrozenSeason = 2;  // frozen ground: no fords are drawn
inline constexpr int kAutumnSeason = 3;

// The season a game shows, from its ground state, its weather and the month of its date:
// frozen ground shows frozen; a weather whose name speaks of snow shows snow; September to
// November show autumn; any other time shows none.
int GameSeason(int groundState, std::string_view weatherName, int month);
