// Facing of computer units: the test of a facing and the turns that mend a bad one.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::IsFacingGood(int /*x*/, int /*y*/, HexDirection /*facing*/, bool /*gate*/, bool /*breach*/) const {
  return false;
}

bool AIMove::FaceEnemy(int /*x*/, int /*y*/, std::span<const int> /*positions*/) { return false; }

bool AIMove::FaceLikeLeader(int /*x*/, int /*y*/, std::span<const int> /*positions*/, const AiOrder& /*order*/) {
  return false;
}

bool AIMove::TurnSelection(std::span<const int> /*positions*/, int /*x*/, int /*y*/, HexDirection /*current*/) {
  return false;
}

bool AIMove::TurnOrganization(const Item* /*organization*/, int /*x*/, int /*y*/, HexDirection /*current*/) {
  return false;
}

bool AIMove::FaceEnemyAction(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }
