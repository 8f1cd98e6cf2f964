// Per-hex housekeeping after the orders that walks a stack: formation changes near the
// enemy, units leaving the roads of a siege, guns unlimbering, unarmed units pulling back
// and leaders rejoining.
#include <vector>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// Troops of a siege leave the road only with the enemy at least this far away.
constexpr int kClearRoadEnemyDistance = 3;

// The units of the stack as it is now: actions may move them away while it is walked.
std::vector<UnitNode*> HexPassUnits(UnitStack& stack) {
  std::vector<UnitNode*> nodes;
  for (UnitNode* node = stack.Head(); node != nullptr; node = node->next) nodes.push_back(node);
  return nodes;
}

}  // namespace

bool AIMove::FormationGate(int x, int y, LinkedList<HexCoor>& movedHexes, bool& stop) {
  if (!grid.IsOnMap(x, y)) return false;
  if (HexHasMountedCavalry(x, y) && !grid.IsObstructedTerrain(x, y, false, true)) return false;
  if (EnemyFormedDistance(x, y) > AiDistanceLimit1(turnState.side) && !HexHasEngagedUnit(x, y, nullptr)) return false;
  return ConsiderFormationOrOpenOrder(x, y, movedHexes, stop);
}

bool AIMove::ClearRoad(int x, int y, LinkedList<HexCoor>& movedHexes) {
  if (!GetPdtTable()->IsSiegeScenario() || !grid.IsOnMap(x, y) || !HexHasRoad(x, y)) return false;
  const int enemy = EnemyDistance(x, y);
  bool stepped = false;
  UnitStack& stack = unitStacks[x][y];
  for (UnitNode* node : HexPassUnits(stack)) {
    if (stack.IndexOf(node) == 0) continue;  // it went along with a unit before it
    const MapUnit& unit = node->value;
    if (IsUnitOnDefendOrder(unit)) break;
    const bool gun = IsGun(unit);
    const bool troops = IsCombatUnit(unit) && !gun && !unit.InTravelFormation() && enemy >= kClearRoadEnemyDistance;
    const bool limbered =
        gun && unit.Has(kTravel) && !IsSiegeTower(unit) && !IsWeaponTypeN(unit) && enemy <= FireReach(unit, false);
    if ((troops || limbered) && OffRoadStep(node, movedHexes)) stepped = true;
  }
  return stepped;
}

bool AIMove::UnlimberPass(int x, int y, LinkedList<HexCoor>& movedHexes) {
  if (!grid.IsOnMap(x, y) || EnemySpottedLevel(x, y) != 1 || grid.IsWater(x, y) || HexHasCrossing(x, y)) {
    return false;
  }
  UnitStack& stack = unitStacks[x][y];
  bool acted = false;
  for (UnitNode* node : HexPassUnits(stack)) {
    if (stack.IndexOf(node) != 0 && UnlimberToward(node, x, y, movedHexes)) acted = true;
  }
  return acted;
}

bool AIMove::UnlimberToward(UnitNode* unit, int x, int y, LinkedList<HexCoor>& movedHexes) {
  if (unit == nullptr || !grid.IsOnMap(x, y)) return false;
  const MapUnit& gun = unit->value;
  if (gun.item == nullptr || !gun.item->IsGun() || !gun.Has(kTravel) || gun.IsShip()) return false;
  AiOrder order;
  const bool holdsGoal = OrderOfUnit(gun, order) && OrderHoldsGoal(order, ItemKind::Level3);
  if (EnemyDistance(x, y) > FireReach(gun, holdsGoal)) return false;
  if (HexHasRoad(x, y) && OffRoadStep(unit, movedHexes)) return true;
  Selection selection{unitStacks.At(x, y).IndexOf(unit)};
  CharString report;
  if (!DoChangeFormation(x, y, selection, report)) return false;
  // The text names the change first; a turn to a better facing adds its own line.
  DescribeUnlimber(x, y, selection, report);
  const HexDirection facing = gun.FacingDirection();
  if (!IsFacingGood(x, y, facing, false, false)) TurnSelection(selection, x, y, facing);
  movedHexes.Append(HexCoor(x, y));
  TripFireAfterAction(x, y, selection);
  return true;
}

bool AIMove::UnarmedWithdraw(int x, int y, LinkedList<HexCoor>& movedHexes) {
  if (!grid.IsOnMap(x, y)) return false;
  UnitStack& stack = unitStacks[x][y];
  for (UnitNode* node : HexPassUnits(stack)) {
    const MapUnit& unit = node->value;
    if (unit.item == nullptr || !unit.item->IsUnarmed() || unit.Has(kRouted)) continue;
    AiOrder order;
    if (OrderOfUnit(unit, order) && order.scriptValue != 0) continue;  // the scenario places it
    const int position = stack.IndexOf(node);
    if (position == 0) continue;
    Selection selection{position};
    if (WithdrawStack(x, y, selection, AiBaseRange() + kUnarmedStandoffMargin, true, movedHexes).Length() != 0)
      return true;
  }
  return false;
}

bool AIMove::LeaderPass(int x, int y, LinkedList<HexCoor>& movedHexes) {
  if (!grid.IsOnMap(x, y)) return false;
  UnitStack& stack = unitStacks[x][y];
  for (UnitNode* node : HexPassUnits(stack)) {
    if (stack.IndexOf(node) == 0) continue;
    const MapUnit& unit = node->value;
    if (GetPdtTable()->MovementAllowance(unit, false) <= unit.movementUsed) continue;
    AiOrder order;
    const bool ownOrder =
        OrderOfUnit(unit, order) && order.organization != nullptr && order.organization->Kind() >= ItemKind::Leader;
    if (ownOrder) continue;  // a lone leader's order moves it
    if (LeaderAction(node, movedHexes)) return true;
  }
  return false;
}
