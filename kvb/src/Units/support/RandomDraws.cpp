/*
 * Draws the engine's random numbers and builds repeatable seeds. Each draw goes through Generator,
 * which keeps combat on a generator of its own, so other draws do not disturb its sequence.
 * CombatSeed adds up the week, the unit's values and the two hexes, so equal inputs within one
 * week give an equal seed.
 */
#include "kvb/src/Units/support/RandomDraws.h"

#include <ctime>

#include "common/addons/RandomMTW.h"
#include "common/addons/RandomSC.h"
#include "common/addons/StartupValues.h"
#include "common/addons/CharString.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/state/MapUnit.h"

namespace {

int fixedWeek = 0;  // 0: the calendar's

Random& Generator(Draw draw) {
  if (draw == Draw::Combat) return globalRandomMTW;
  return globalRandomSC;
}

}  // namespace

double RandomFraction(Draw draw) {
  return Generator(draw).Next();
}

int RollDie(int n, Draw draw) {
  // For a fraction from 0 up to but not including 1 the result is 1 to n: with n 6, 0.5 gives 4.
  return static_cast<int>(RandomFraction(draw) * n) + 1;
}

std::uint32_t DrawSeed(Draw draw) {
  constexpr double kSeedRange = 4294967296.0;  // 2^32
  return static_cast<std::uint32_t>(RandomFraction(draw) * kSeedRange);
}

void ReseedRandom(int seed, Draw draw) {
  const auto value = static_cast<std::uint32_t>(seed);
  if (draw == Draw::Combat) {
    globalRandomMTW.seed = value;
  } else {
    globalRandomSC.seed = value;
  }
}

int WeekOfYear() {
  if (fixedWeek != 0) return fixedWeek;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_yday counts from 0, so days 0 to 6 are week 1 and day 364 is week 53.
  return local.tm_yday / 7 + 1;
}

void FixWeekOfYear(int week) { fixedWeek = week; }

int AddSeeds(int seed, int part) {
  // Added as unsigned so that a large sum wraps round; signed overflow would be undefined.
  return static_cast<int>(static_cast<std::uint32_t>(seed) + static_cast<std::uint32_t>(part));
}

int ComplementSeed(int seed) { return static_cast<int>(~static_cast<std::uint32_t>(seed)); }

int CombatSeed(const CombatSeedUnit& unit, int x1, int y1, int x2, int y2, int extra) {
  std::uint32_t seed = static_cast<std::uint32_t>(WeekOfYear());
  for (const int part : {extra, HashString(unit.displayName), PairKey(unit.strength, unit.fatigue), PairKey(x1, y1),
                         PairKey(x2, y2)}) {
    seed += static_cast<std::uint32_t>(part);
  }
  return static_cast<int>(seed + unit.state);
}

int CombatSeed(const MapUnit& unit, int x1, int y1, int x2, int y2, int extra) {
  // The local keeps the name alive while the seed unit points at its characters.
  const CharString name = unit.DisplayName();
  return CombatSeed(CombatSeedUnit{name.c_str(), unit.strength, unit.fatigue, unit.state}, x1, y1, x2, y2, extra);
}
