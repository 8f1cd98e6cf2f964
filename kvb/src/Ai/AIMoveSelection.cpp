// The one-hex step of every computer move, withdrawals and the step texts.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::MoveStep(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/, int* /*positions*/, int& /*count*/) {
  return false;
}

CharString AIMove::WithdrawStack(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/, int /*limit*/, bool /*face*/,
                                 LinkedList<HexCoor>& /*movedHexes*/) {
  return {};
}

void AIMove::DescribeUnits(const char* /*verb*/, int /*x*/, int /*y*/, std::span<const int> /*positions*/,
                           const CharString& /*report*/) {}

void AIMove::DescribeMove(int /*x*/, int /*y*/, std::span<const int> /*positions*/) {}

void AIMove::DescribeDestination(int /*x*/, int /*y*/, bool /*eliminated*/) {}

void AIMove::TripFireAfterAction(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/) {}

void AIMove::DescribeBlockChange(int /*x*/, int /*y*/, std::span<const int> /*positions*/, const CharString& /*report*/,
                                 bool /*intoBlock*/) {}

void AIMove::DescribeColumnOfMarchChange(int /*x*/, int /*y*/, std::span<const int> /*positions*/,
                                         const CharString& /*report*/) {}

void AIMove::DescribeFormationChange(int /*x*/, int /*y*/, std::span<const int> /*positions*/,
                                     const CharString& /*report*/) {}

void AIMove::DescribeLadders(int /*x*/, int /*y*/, std::span<const int> /*positions*/, const CharString& /*report*/,
                             bool /*deploy*/) {}

void AIMove::DescribeOpenOrder(int /*x*/, int /*y*/, std::span<const int> /*positions*/, const CharString& /*report*/) {
}

void AIMove::DescribeStackPlace(int /*x*/, int /*y*/, std::span<const int> /*positions*/, const CharString& /*report*/,
                                bool /*front*/) {}

void AIMove::DescribeMining(int /*x*/, int /*y*/, std::span<const int> /*positions*/, const CharString& /*report*/,
                            bool /*start*/) {}

void AIMove::DescribeUnlimber(int /*x*/, int /*y*/, std::span<const int> /*positions*/, const CharString& /*report*/) {}
