// The strategic move: the kind of move an order makes and the lone leader and unit moves.
// For now the operations other than the leader stand-off answer that they did nothing.
#include <algorithm>

#include "kvb/src/Ai/AIMove.h"

bool AIMove::StrategicMove(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

void AIMove::ClampDestination(HexCoor /*anchor*/, HexCoor& /*destination*/, int /*limit*/) {}

bool AIMove::LoneLeaderMove(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::LoneUnitMove(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

// A leader keeps twice the base range from the enemy, more when its command reaches
// farther, but never more than the proximity range or three times the base range.
int AIMove::LeaderStandoff(const MapUnit& unit) {
  const int base = AiBaseRange();
  const int range = CommandRange(unit, true);
  if (range <= 2 * base) return 2 * base;
  return std::min({range, ProximityRange(), 3 * base});
}

int AIMove::UnitStandoff(const MapUnit& /*unit*/) { return 0; }

bool AIMove::OrderHoldsGoal(const AiOrder& /*order*/, ItemKind /*minKind*/) { return false; }

bool AIMove::MayMarch(int /*x*/, int /*y*/, const AiOrder& /*order*/) { return false; }

bool AIMove::OrderAreaEngaged(const AiOrder& /*order*/, ItemKind /*minKind*/) { return false; }
