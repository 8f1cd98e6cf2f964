// Mode changes of one computer unit: skirmishers sent out, mounted cavalry pulled back from
// the enemy and breastworks left when the enemy closes in.
#include <span>
#include <string>
#include <vector>

#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Ai/move/StepLogText.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

// The organisation level (and those above it) whose units make mounted cavalry keep farther off.
constexpr int kHighCommandLevel = 1;
// How much farther than the base range cavalry of the high command keeps off the enemy.
constexpr int kHighCommandMargin = 4;
// How much farther disordered cavalry keeps off the enemy.
constexpr int kDisorderedMargin = 2;
// The enemy distance cavalry able to fire and move keeps, in titles that use it.
constexpr int kFireAndMoveStandOff = 2;
// The enemy distance at which units building breastworks stop.
constexpr int kBreastworksStopDistance = 2;

// The enemy distance below which mounted cavalry of (x, y) pulls back: the base range and
// a margin when a unit of the hex belongs to the high command, else the own limit.
int MountedWithdrawalLimit(const AIMove& game, int x, int y, int ownLimit) {
  return game.HexHasFormationLevel(x, y, kHighCommandLevel, true) ? game.AiBaseRange() + kHighCommandMargin : ownLimit;
}

}  // namespace

bool AIMove::DeploySkirmishers(int position, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (!grid.IsOnMap(hex.x, hex.y)) return false;
  const UnitNode* node = UnitAt(hex.x, hex.y, position);
  if (node == nullptr) return false;
  const MapUnit& unit = node->value;
  if (unit.item == nullptr || !IsInfantry(unit) || unit.item->IsEngineer()) return false;
  if (!IsAtFullStrength(node, hex.x, hex.y)) return false;
  const CharString name = unit.DisplayName();  // the unit may leave the stack as it splits
  Selection selection{position};
  if (!selection.Edit([&](int* positions, int& count) { return DoSkirmishers(hex.x, hex.y, positions, count); })) {
    return false;
  }
  DescribeUnitInPlace("Deploying skirmishers", hex.x, hex.y, name);
  movedHexes.Append(hex);
  return true;
}

bool AIMove::IsStrayLightUnit(const AiOrder& order, const MapUnit& unit, int x, int y) const {
  if (unit.item == nullptr || !unit.item->IsLight() || !order.leaderHex.IsSet()) return false;
  return HexDistance(x, y, order.leaderHex.x, order.leaderHex.y) > AreaDistanceCap() && order.type != kAiAttackExtreme;
}

bool AIMove::WithdrawCavalryNearEnemy(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y)) return false;
  const Objective& objective = objectives.At(hex.x, hex.y);
  if (objective.value[0] != 0 || objective.value[1] != 0) return false;  // cavalry holds what is worth holding
  const MapUnit& cavalry = unit->value;
  if (!IsMountedCavalry(cavalry) || cavalry.movementUsed != 0 || cavalry.Has(kFixed)) return false;
  const int standOff = UsesFireAndMove() && CanFireAndMove(cavalry) ? kFireAndMoveStandOff : ChargeRange();
  const int limit =
      MountedWithdrawalLimit(*this, hex.x, hex.y, cavalry.Has(kDisordered) ? standOff + kDisorderedMargin : standOff);
  if (EnemyDistance(hex.x, hex.y) >= limit || moveState.loneUnitOrder) return false;
  return WithdrawMountedGroup(cavalry.Organization(), movedHexes);
}

bool AIMove::WithdrawMountedGroup(const Item* organization, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (!grid.IsOnMap(hex.x, hex.y) || organization == nullptr) return false;
  Selection selection;
  SelectMountedGroup(organization, selection);
  if (selection.IsEmpty()) return false;
  const bool shaken = AllSelectedDisrupted(hex.x, hex.y, selection);
  const int limit = MountedWithdrawalLimit(*this, hex.x, hex.y, ChargeRange() + (shaken ? kDisorderedMargin : 0));
  return WithdrawStack(hex.x, hex.y, selection, limit, true, movedHexes).Length() > 0;
}

bool AIMove::StopBreastworks(UnitNode* unit, LinkedList<HexCoor>& movedHexes) {
  const HexCoor hex = scanHex;
  if (unit == nullptr || !grid.IsOnMap(hex.x, hex.y) || !unit->value.Has(kBreastworks)) return false;
  if (EnemyDistance(hex.x, hex.y) > kBreastworksStopDistance) return false;
  const int position = unitStacks.At(hex.x, hex.y).IndexOf(unit);
  if (position == 0) return false;
  const int one[] = {position};
  if (!DoBreastworks(hex.x, hex.y, one, unit->value.FacingDirection())) return false;
  DescribeUnitInPlace("Units stopped construction", hex.x, hex.y, unit->value.DisplayName());
  movedHexes.Append(hex);
  return true;
}
