/*
 * Turns the end of a scenario into its message and its victory screen, going from the first side's
 * level to fixed side numbers, 0 for Side A and 1 for Side B.
 */
#include "kvb/kvb/phase/ScenarioEnd.h"

namespace {

constexpr int kLevels = 5;

}  // namespace

const char* ScenarioEndMessage(int turn, int lastTurn) {
  return turn < lastTurn ? "Conclusion of scenario reached" : "Time limit of scenario reached";
}

VictoryScreenChoice ChooseVictoryScreen(const std::optional<VictoryOutcome>& outcome, bool png) {
  const VictoryLevel level = outcome ? outcome->level : VictoryLevel::Draw;
  const int firstSide = outcome ? outcome->side : 0;
  std::string name = "draw";
  if (level != VictoryLevel::Draw) {
    const bool firstSideWon = level > VictoryLevel::Draw;
    // With first side 1 and a level below Draw the winner is 1 - 1 = 0, so "avictory" is chosen.
    const int winner = firstSideWon ? firstSide : 1 - firstSide;
    name = winner == 0 ? "avictory" : "bvictory";
  }
  VictoryScreenChoice choice;
  choice.picture = name + (png ? ".png" : ".bmp");
  choice.sound = name + ".wav";
  const int firstSideLevel = static_cast<int>(level);
  // First side 1 at level 4 gives Side A 5 - 1 - 4 = 0; a level of 2 mirrors to itself.
  choice.sideALevel = firstSide == 0 ? firstSideLevel : kLevels - 1 - firstSideLevel;
  return choice;
}
