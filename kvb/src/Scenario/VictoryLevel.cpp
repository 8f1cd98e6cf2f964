/*
 * Grades a point total against four thresholds and puts the resulting level into words, with the
 * side's name in front unless it is a draw.
 */
#include "kvb/src/Scenario/VictoryLevel.h"

#include <cstddef>
#include <string>

#include "kvb/src/Units/oob/ItemNames.h"

namespace {

enum Threshold { kMajorDefeat = 0, kMinorDefeat = 1, kMinorVictory = 2, kMajorVictory = 3 };

// Indexed by the value of VictoryLevel, so the names must keep the order of its enumerators.
constexpr std::array<const char*, 5> kLevelNames = {"Major Defeat", "Minor Defeat", "Draw", "Minor Victory",
                                                    "Major Victory"};

}  // namespace

// Thresholds are inclusive: with -100, -50, 50 and 100, a total of 50 is a minor victory and 49 a
// draw. The outer level is tested before the inner one, which would otherwise swallow it.
VictoryLevel VictoryLevelOf(int total, const std::array<int, 4>& thresholds) {
  if (total <= thresholds[kMajorDefeat]) return VictoryLevel::MajorDefeat;
  if (total <= thresholds[kMinorDefeat]) return VictoryLevel::MinorDefeat;
  if (total >= thresholds[kMajorVictory]) return VictoryLevel::MajorVictory;
  if (total >= thresholds[kMinorVictory]) return VictoryLevel::MinorVictory;
  return VictoryLevel::Draw;
}

const char* VictoryLevelName(VictoryLevel level) { return kLevelNames[static_cast<std::size_t>(level)]; }

CharString VictoryText(const VictoryOutcome& outcome) {
  if (outcome.level == VictoryLevel::Draw) return VictoryLevelName(VictoryLevel::Draw);
  return std::string(SideName(outcome.side)) + " " + VictoryLevelName(outcome.level);
}
