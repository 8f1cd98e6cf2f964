// The one-hex step of every computer move, withdrawals and the step texts.
// For now the moves answer that they did nothing, and a step text holds its verb and hex.
#include <string>

#include "kvb/src/Ai/AIMove.h"

bool AIMove::MoveStep(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/, int* /*positions*/, int& /*count*/) {
  return false;
}

CharString AIMove::WithdrawStack(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/, int /*limit*/, bool /*face*/,
                                 LinkedList<HexCoor>& /*movedHexes*/) {
  return {};
}

void AIMove::DescribeUnits(const char* verb, int x, int y, std::span<const int> /*positions*/,
                           const CharString& /*report*/) {
  moveState.stepText = (std::string(verb) + HexLocationText(x, y).str()).c_str();
}

void AIMove::DescribeMove(int /*x*/, int /*y*/, std::span<const int> /*positions*/) {}

void AIMove::DescribeDestination(int /*x*/, int /*y*/, bool /*eliminated*/) {}

void AIMove::TripFireAfterAction(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/) {}

void AIMove::DescribeBlockChange(int x, int y, std::span<const int> positions, const CharString& report,
                                 bool intoBlock) {
  DescribeUnits(intoBlock ? "Changing into block" : "Changing out of block", x, y, positions, report);
}

void AIMove::DescribeColumnOfMarchChange(int x, int y, std::span<const int> positions, const CharString& report) {
  DescribeUnits("Changing column of march", x, y, positions, report);
}

void AIMove::DescribeFormationChange(int x, int y, std::span<const int> positions, const CharString& report) {
  DescribeUnits("Changing formation of units", x, y, positions, report);
}

void AIMove::DescribeLadders(int x, int y, std::span<const int> positions, const CharString& report, bool deploy) {
  DescribeUnits(deploy ? "Deploy ladders" : "Remove ladders", x, y, positions, report);
}

void AIMove::DescribeOpenOrder(int /*x*/, int /*y*/, std::span<const int> /*positions*/, const CharString& /*report*/) {
}

void AIMove::DescribeStackPlace(int /*x*/, int /*y*/, std::span<const int> /*positions*/, const CharString& /*report*/,
                                bool /*front*/) {}

void AIMove::DescribeMining(int /*x*/, int /*y*/, std::span<const int> /*positions*/, const CharString& /*report*/,
                            bool /*start*/) {}

void AIMove::DescribeUnlimber(int /*x*/, int /*y*/, std::span<const int> /*positions*/, const CharString& /*report*/) {}
