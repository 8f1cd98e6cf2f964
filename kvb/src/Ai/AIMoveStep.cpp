// The computer's movement step: one action a call, reinforcements first, then the orders'
// strategic and tactical moves.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

CharString AIMove::MoveAI(LinkedList<HexCoor>& movedHexes) {
  movedHexes.Clear();
  return {};
}

bool AIMove::PlaceReinforcements(LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::PlaceArrivedGroup(LinkedList<UnitGroup>::Node* /*group*/, LinkedList<HexCoor>& /*movedHexes*/) {
  return false;
}

void AIMove::DescribePlacement(const UnitGroup& /*group*/) {}

bool AIMove::TacticalPass(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::TacticalHex(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }
