// Moving a computer selection along a path: the march, general, follow and advance moves.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::MarchAlongPath(int /*x*/, int /*y*/, HexCoor& /*destination*/, int* /*positions*/, int& /*count*/,
                            const Item* /*organization*/, int /*stopDistance*/, LinkedList<HexCoor>& /*path*/) {
  return false;
}

bool AIMove::MoveAlongPath(int /*x*/, int /*y*/, HexCoor& /*destination*/, int* /*positions*/, int& /*count*/,
                           bool /*tiredStop*/, int /*stopDistance*/, LinkedList<HexCoor>& /*path*/,
                           bool /*plainPath*/) {
  return false;
}

bool AIMove::FollowPath(int /*x*/, int /*y*/, HexCoor& /*destination*/, int* /*positions*/, int& /*count*/,
                        int /*stopDistance*/, LinkedList<HexCoor>& /*path*/) {
  return false;
}

bool AIMove::AdvanceAlongPath(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/, int /*approachDistance*/,
                              int /*retreatDistance*/, AiOrder& /*order*/, bool /*formed*/,
                              LinkedList<HexCoor>& /*path*/, bool /*plainPath*/) {
  return false;
}

HexCoor AIMove::AdjustDestination(HexCoor /*start*/, HexCoor /*destination*/, std::span<const int> /*positions*/) {
  return kNoHex;
}

bool AIMove::IsFarFromEnemy(int /*x*/, int /*y*/) const { return false; }

void AIMove::DescribeCongestedMove(int /*x*/, int /*y*/) {}

bool AIMove::HasCrossingOrBreachOrder(int /*x*/, int /*y*/, std::span<const int> /*positions*/) { return false; }

bool AIMove::NeedsCrossingOrBreach(int /*x*/, int /*y*/, HexCoor /*destination*/, const AiOrder& /*order*/,
                                   int /*length*/, bool /*breach*/) {
  return false;
}

bool AIMove::PathNeedsCrossingOrBreach(const LinkedList<HexCoor>& /*path*/, int /*length*/, bool /*breach*/) {
  return false;
}

bool AIMove::PathEntersCover(const LinkedList<HexCoor>& /*path*/, int /*length*/) { return false; }

bool AIMove::IsCavalryStepUnsafe(int /*x*/, int /*y*/, int /*nextX*/, int /*nextY*/, std::span<const int> /*positions*/,
                                 bool /*forced*/) {
  return false;
}

bool AIMove::IsSiegeStepBlocked(int /*x*/, int /*y*/, int /*nextX*/, int /*nextY*/, std::span<const int> /*positions*/,
                                const AiOrder& /*order*/) {
  return false;
}

bool AIMove::RemoveAtExit(int /*x*/, int /*y*/, std::span<const int> /*positions*/) { return false; }
