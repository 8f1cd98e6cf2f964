#pragma once

#include <optional>
#include <string>

#include "kvb/src/Scenario/VictoryLevel.h"

// The message that tells the players the scenario has ended: by its clock at the last
// turn, or earlier because no side has anything left to play for.
const char* ScenarioEndMessage(int turn, int lastTurn);

// The victory screen of a finished scenario: picture, sound and the result kept for the
// launcher.
struct VictoryScreenChoice {
  std::string picture;  // "avictory", "bvictory" or "draw" with the pictures' extension
  std::string sound;    // "avictory.wav", "bvictory.wav" or "draw.wav"
  int sideALevel = 2;   // Side A's victory level, 0 Major Defeat to 4 Major Victory
};

// A defeat of the first side shows the other side's victory and a victory its own; Side
// A's level is the first side's level, or its mirror when the first side is Side B. Without
// an outcome (the scenario names no first side) it is a draw. The pictures are PNG files
// when `png`, else BMP files.
VictoryScreenChoice ChooseVictoryScreen(const std::optional<VictoryOutcome>& outcome, bool png);
