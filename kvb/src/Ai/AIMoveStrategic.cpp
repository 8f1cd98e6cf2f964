// The strategic move: the kind of move an order makes and the lone leader and unit moves.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::StrategicMove(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

void AIMove::ClampDestination(HexCoor /*anchor*/, HexCoor& /*destination*/, int /*limit*/) {}

bool AIMove::LoneLeaderMove(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::LoneUnitMove(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

int AIMove::LeaderStandoff(const MapUnit& /*unit*/) { return 0; }

int AIMove::UnitStandoff(const MapUnit& /*unit*/) { return 0; }

bool AIMove::OrderHoldsGoal(const AiOrder& /*order*/, int /*minKind*/) { return false; }

bool AIMove::MayMarch(int /*x*/, int /*y*/, const AiOrder& /*order*/) { return false; }

bool AIMove::OrderAreaEngaged(const AiOrder& /*order*/, int /*minKind*/) { return false; }
