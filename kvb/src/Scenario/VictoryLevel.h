#pragma once

#include <array>

#include "common/addons/CharString.h"

// How a scenario ends for the side that moves first, from its worst to its best.
enum class VictoryLevel : int { MajorDefeat = 0, MinorDefeat = 1, Draw = 2, MinorVictory = 3, MajorVictory = 4 };

// The first side's reckoning: its total and the level the thresholds give it.
struct VictoryOutcome {
  int side = 0;   // the parameter table's "First Side"
  int total = 0;  // the other side's loss points less its own, plus its objective points
  VictoryLevel level = VictoryLevel::Draw;
};

// The level of a total by the thresholds (major defeat, minor defeat, minor victory,
// major victory): at or below the first a major defeat, else at or below the second a
// minor defeat, else at or above the fourth a major victory, else at or above the third a
// minor victory, else a draw.
VictoryLevel VictoryLevelOf(int total, const std::array<int, 4>& thresholds);
// "Major Defeat", "Minor Defeat", "Draw", "Minor Victory", "Major Victory".
const char* VictoryLevelName(VictoryLevel level);
// The level with the side's name ("Side A Major Defeat"), or "Draw".
CharString VictoryText(const VictoryOutcome& outcome);
