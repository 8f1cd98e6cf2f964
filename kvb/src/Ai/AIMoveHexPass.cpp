// The per-hex pass after the orders, and the small searches and tests the moves share.
// For now every operation but OrderMayMove and EnemyCentroid answers that it did nothing.
#include "kvb/src/Ai/AIMove.h"

bool AIMove::HexActionsPass(LinkedList<HexCoor>& /*movedHexes*/) { return false; }

// At night only the scenario's scripted orders march.
bool AIMove::OrderMayMove(const AiOrder& order) const { return order.scriptValue != 0 || !IsNight(); }

bool AIMove::RemoveAtOwnExit(UnitNode* /*unit*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

bool AIMove::FaceCapturedUnits(int /*x*/, int /*y*/, LinkedList<HexCoor>& /*movedHexes*/) { return false; }

HexCoor AIMove::PickWithdrawalHex(int /*x*/, int /*y*/, int* /*positions*/, int& /*count*/) { return kNoHex; }

HexCoor AIMove::EnemyCentroid(int x, int y) const {
  int columns = 0;
  int rows = 0;
  int count = 0;
  ForEachHexWithin(x, y, AiBaseRange(), [&](int tx, int ty, int /*distance*/) {
    if (!HoldsEnemyStrength(tx, ty)) return;
    columns += tx;
    rows += ty;
    ++count;
  });
  return count == 0 ? kNoHex : HexCoor(columns / count, rows / count);
}

HexCoor AIMove::NearestFixedObjective(int /*x*/, int /*y*/) const { return kNoHex; }

bool AIMove::FindUnitNearby(const Item* /*item*/, HexCoor& /*hex*/, int /*radius*/) const { return false; }

void AIMove::SnapToRoad(HexCoor& /*hex*/, int /*radius*/) const {}

bool AIMove::HexLacksFormedUnits(int /*x*/, int /*y*/) const { return false; }

bool AIMove::IsUnitUnsupported(const MapUnit& /*unit*/, int /*x*/, int /*y*/) const { return false; }

bool AIMove::IsEnemyCavalryNear(int /*x*/, int /*y*/) const { return false; }

bool AIMove::FitsFortStacking(const MapUnit& /*unit*/) const { return false; }

bool AIMove::LeaderMovesWithGroup(const AiOrder& /*order*/) const { return false; }
