// Column and column-of-march moves of the computer player, with their three tiers, and
// its column-of-march changes.
// For now every operation answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::ColumnMove(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::ColumnOfMarchMove(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::ColumnOfMarchStack(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::ColumnOfMarchUnit(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

UnitNode* AIMove::PickUnitToMarch(const AiOrder& /*order*/, HexCoor /*destination*/, HexCoor& /*hex*/,
                                  bool /*excludeHeld*/, bool /*restricted*/, bool /*classZero*/) {
  return nullptr;
}

bool AIMove::SelectFirstOrderUnit(const Item* /*organization*/, int* /*positions*/, int& /*count*/, int /*x*/,
                                  int /*y*/) {
  return false;
}

bool AIMove::OrganizationIntoColumnOfMarch(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/) { return false; }

bool AIMove::SelectionIntoColumnOfMarch(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/,
                                        bool /*markLeaders*/) {
  return false;
}

bool AIMove::SelectionOutOfColumnOfMarch(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/) { return false; }

bool AIMove::LeaveColumnOfMarchNearEnemy(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::HexLeavesColumnOfMarch(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/, bool& /*emptied*/) {
  return false;
}

bool AIMove::ColumnLeaderTier(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/, bool /*march*/) { return false; }

bool AIMove::ColumnExitTier(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::ColumnUnitTier(AiOrder& /*order*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }
