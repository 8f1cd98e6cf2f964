#pragma once

// The ground and the weather of a game: scenario header values that scenario and battle
// files store, so the values are fixed.

// The ground state: frozen ground carries units over water and closes no stream; every
// other value is unfrozen ground, and a reset game has this one.
inline constexpr int kUnfrozenGround = 0;
inline constexpr int kFrozenGround = 2;

constexpr bool IsFrozenGround(int groundState) { return groundState == kFrozenGround; }

// The weather period: an index into the parameter table's weather list, from 1; this one
// is no weather, which changes nothing.
inline constexpr int kNoWeatherPeriod = 0;
