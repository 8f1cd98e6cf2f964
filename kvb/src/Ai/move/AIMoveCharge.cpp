// Cavalry charges of the computer player: the charge scan over an order's area, the charge
// itself, and the tests of targets and chargers they share.
#include <algorithm>
#include <span>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/OptionalRules.h"

namespace {

// Units led directly by an army or a wing stay out of the computer's charges.
constexpr int kChargeExcludedLevel = 1;
// A charge breaks when more than one in this many of its combat units is shaken.
constexpr int kShakenShare = 4;

// Opportunity fire broke the charge in the hex: no unit is left, or only leaders.
bool BrokenByFire(const AIMove& game, HexCoor hex, const Selection& selection) {
  return selection.IsEmpty() || game.AllSelectedLeaders(hex.x, hex.y, selection);
}

}  // namespace

bool AIMove::ScanForCharges(AiOrder& order, LinkedList<HexCoor>& movedHexes) {
  for (; scanHex.IsSet(); NextAreaHex()) {
    if (MayChargeFrom(order, scanHex) && ChargeSelection(order, movedHexes)) return true;
  }
  moveState.chargeAllowed = false;
  StartAreaScan();
  return false;
}

bool AIMove::MayChargeFrom(const AiOrder& order, HexCoor hex) const {
  if (!grid.IsOnMap(hex.x, hex.y) || HexCavalryStrength(hex.x, hex.y, true) <= 0) return false;
  if (EnemyDistance(hex.x, hex.y) > ChargeRange() || HexHasFormationLevel(hex.x, hex.y, kChargeExcludedLevel, true)) {
    return false;
  }
  const HexCoor destination = order.destination;
  return !destination.IsSet() || IsAttackOrderType(order.type) ||
         HexDistance(hex.x, hex.y, destination.x, destination.y) <= AiDistanceLimit2(turnState.side);
}

bool AIMove::CarryOutCharge(int x, int y, Selection& selection, HexCoor target, LinkedList<HexCoor>& path) {
  if (selection.IsEmpty() || !grid.IsOnMap(x, y) || !grid.IsOnMap(target.x, target.y) ||
      FindChargePath(x, y, target.x, target.y, selection.Data(), selection.Count(), path) == -1) {
    path.Clear();
    return false;
  }
  if (!DeclareCharge(x, y, selection, target)) {
    path.Clear();
    return false;
  }
  const UnitNode* first = UnitAt(x, y, selection.First());
  AddLeadersToSelection(x, y, first != nullptr ? first->value.Organization() : nullptr, selection, false, false, false);
  DescribeMove(x, y, selection);
  const HexCoor current = WalkChargePath(HexCoor(x, y), selection, path);
  if (HexDistance(current.x, current.y, target.x, target.y) == 1 && targetHexGrid.Contains(target.x, target.y)) {
    targetHexGrid[target.x][target.y] = current;
  }
  AddArrivalToOrders(current, selection, false);
  if (current == HexCoor(x, y)) {
    path.Clear();
    return false;
  }
  DescribeDestination(current.x, current.y, selection.IsEmpty());
  return true;
}

// Declares the charge when the target is worth one; false when the declaration broke the
// charge. A declaration the rules refuse leaves the selection to move uncharged.
bool AIMove::DeclareCharge(int x, int y, Selection& selection, HexCoor target) {
  const UnitNode* first = UnitAt(x, y, selection.First());
  const bool worthDeclaring =
      !HexHasOnlySupply(target.x, target.y) &&
      (!HexHasMountedCavalry(target.x, target.y) || DefendersFaceAway(target.x, target.y, x, y)) &&
      (first == nullptr || !first->value.Has(kCharging));
  CharString report;  // the rules' texts are not shown for computer moves
  if (!worthDeclaring || !DoCharge(x, y, selection, report)) return true;
  const HexCoor start(x, y);
  if (TripFireOnSelection(start, selection) && BrokenByFire(*this, start, selection)) return false;
  return !IsSelectionShaken(x, y, selection);
}

// Moves the selection along the path from the start until a step fails or the charge
// breaks; the path keeps the hexes passed. The hex reached.
HexCoor AIMove::WalkChargePath(HexCoor start, Selection& selection, LinkedList<HexCoor>& path) {
  bool broken = false;
  PathWalk walk;
  walk.tripFire = false;  // tested below: a charge also breaks when only leaders are left
  walk.stop = [&](HexCoor, HexCoor) { return broken; };
  walk.afterStep = [&](HexCoor, HexCoor reached) {
    broken = TripFireOnSelection(reached, selection) && BrokenByFire(*this, reached, selection);
    if (broken) return;
    DropShaken(reached.x, reached.y, selection);
    broken = selection.IsEmpty();
  };
  return WalkPath(start, selection, path, walk);
}

int AIMove::CountChargedHexesAround(int x, int y, int radius) const {
  int marks = 0;
  ForEachHexWithin(x, y, radius, [&](int tx, int ty, int) {
    if ((tx != x || ty != y) && AiTargetHex(tx, ty).IsSet()) ++marks;
  });
  return marks;
}

bool AIMove::DefendersFaceAway(int x, int y, int fromX, int fromY) const {
  if (!grid.IsOnMap(x, y)) return true;
  const UnitStack& stack = unitStacks.At(x, y);
  return std::none_of(stack.begin(), stack.end(), [&](const MapUnit& unit) {
    return IsCombatUnit(unit) && (unit.Has(kBlock) || InSector(x, y, unit.FacingDirection(), fromX, fromY));
  });
}

bool AIMove::IsUnsupported(int x, int y, int side) const {
  if (!grid.IsOnMap(x, y)) return true;
  const auto supports = [&](HexCoor neighbor) {
    return HexSide(neighbor.x, neighbor.y, 0) == side && HexStrength(neighbor.x, neighbor.y, true) > 0;
  };
  const auto neighbors = grid.Neighbors(x, y);
  return std::none_of(neighbors.begin(), neighbors.end(), supports);
}

bool AIMove::IsSelectionShaken(int x, int y, std::span<const int> positions) const {
  Selection combat;
  for (const int position : positions) {
    const UnitNode* node = UnitAt(x, y, position);
    if (node != nullptr && IsCombatUnit(node->value)) combat.Add(position);
  }
  const int combatUnits = combat.Count();
  DropShaken(x, y, combat);
  return (combatUnits - combat.Count()) * kShakenShare > combatUnits;
}
