#pragma once

#include <cstdint>

struct MapUnit;

// Random draws on the program's two generators, and the seeds that key combat draws to
// their situation.

// Which generator a draw uses: the general one, which advances on every draw, or the
// combat one, whose value depends on its stored seed alone.
enum class Draw { General, Combat };

// The next fraction in [0, 1) of the chosen generator.
double RandomFraction(Draw draw);
// 1 to n.
int RollDie(int n, Draw draw);
// Stores the seed into the chosen generator.
void ReseedRandom(int seed, Draw draw);
// A seed for a generator of the game's own, drawn from the chosen generator, so that the
// game's own generators follow the seed the game was given.
std::uint32_t DrawSeed(Draw draw);

// The current local date's day of the year (0 for the first of January) / 7 + 1: 1 to 53;
// the fixed week instead while one is set.
int WeekOfYear();
// Fixes the week the combat seeds use, so that tests and replays draw as the game did; a
// week of 0 returns to the calendar.
void FixWeekOfYear(int week);

// The sum of two seed parts with 32-bit wrap-around, as every combat seed is summed.
int AddSeeds(int seed, int part);
// Every bit of the seed inverted: the seed of a second draw for the same situation.
int ComplementSeed(int seed);

// What one unit taking part in a combat adds to its seed.
struct CombatSeedUnit {
  const char* displayName;
  int strength;
  int fatigue;
  std::uint32_t state;  // the first word of state flags
};

// WeekOfYear + extra + the hash of the unit's name + PairKey(strength, fatigue) +
// PairKey(x1, y1) + PairKey(x2, y2) + its state flags, with 32-bit wrap-around. The same
// units in the same state at the same hexes in the same week give the same seed.
int CombatSeed(const CombatSeedUnit& unit, int x1, int y1, int x2, int y2, int extra);
// The same for a unit on the map: its display name, strength, fatigue and first state word.
int CombatSeed(const MapUnit& unit, int x1, int y1, int x2, int y2, int extra);
