// The computer's melee phase: the sweep over the orders' areas, the choice of the
// neighbours a scan hex's units attack, and the resolution with its order refresh.
#include "kvb/src/Ai/combat/AIMelee.h"

#include <tuple>

#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/support/EngineHelpers.h"

AIMelee::AIMelee() = default;

AIMelee::~AIMelee() = default;

CharString AIMelee::ChooseMelee(HexCoor& target) {
  while (currentOrder != nullptr) {
    while (scanHex.IsSet()) {
      // The sweep stays on a hex that attacked: its other units may attack next.
      if (TryMeleeFromScanHex(currentOrder->value, true)) {
        target = meleeTarget;
        return meleeText;
      }
      NextAreaHex();
    }
    currentOrder = currentOrder->next;
    StartAreaScan();
  }
  return CharString();
}

CharString AIMelee::ExecuteMelee(HexCoor& target) {
  target = meleeTarget;
  const CharString report = ResolveMelee();
  RefreshSummariesAround(target.x, target.y);
  return report;
}

void AIMelee::RefreshSummariesAround(int x, int y) {
  if (!grid.IsOnMap(x, y)) return;
  AddHexToOrders(x, y, turnState.side);
  RefreshOrdersAround(HexCoor(x, y));
}

void AIMelee::RefreshOrdersAround(HexCoor target) {
  const int other = OtherSide(turnState.side);
  for (const HexCoor neighbor : grid.Neighbors(target.x, target.y)) {
    if (HasSideUnits(neighbor.x, neighbor.y, other)) AddHexToOrders(neighbor.x, neighbor.y, other);
  }
}

bool AIMelee::TryMeleeFromScanHex(const AiOrder& order, bool meleePhaseCheck) {
  const HexCoor hex = scanHex;
  const Item* organization = order.organization;
  if (organization == nullptr || !IsScanHexOfPhasingSide()) {
    ClearMelee();
    return false;
  }
  const int orderType = currentOrder != nullptr ? currentOrder->value.type : kAiNoOrder;
  if (!IsAttackOrderType(orderType)) {
    // Off an attack order the computer keeps chateaux, skirmish screens and the gunners
    // and shooters holding a point objective out of melee.
    const bool holdsPointWithShooters = !HexHasMountedCavalry(hex.x, hex.y) &&
                                        ObjectiveKindAt(hex) == kPointObjective &&
                                        !HexHasOnlyUnrangedUnits(hex.x, hex.y);
    if (grid.Terrain(hex.x, hex.y) == TerrainType::Chateau || HexAllSkirmishers(hex.x, hex.y) ||
        holdsPointWithShooters) {
      return false;
    }
  }
  DirectionSet tried;
  for (UnitNode* node = unitStacks[hex.x][hex.y].Head(); node; node = node->next) {
    const MapUnit& unit = node->value;
    if (!order.Covers(unit)) continue;
    if (TryDirections(organization, unit, tried, meleePhaseCheck)) return true;
  }
  ClearMelee();
  return false;
}

bool AIMelee::TryDirections(const Item* organization, const MapUnit& unit, DirectionSet& tried,
                            bool meleePhaseCheck) {
  HexDirection first = unit.FacingDirection();
  HexDirection second = first.Clockwise();
  ChooseDirections(unit, first, second);
  if (!IsWeaponTypeN(unit) && HexHasMountedCavalry(scanHex.x, scanHex.y)) {
    for (const HexDirection direction : {first, second}) {
      if (direction.IsValid() && !tried.Contains(direction) && TryCharge(organization, direction, meleePhaseCheck)) {
        return true;
      }
    }
  }
  for (const HexDirection direction : {first, second}) {
    if (!direction.IsValid()) continue;
    if (!tried.Contains(direction) && TryMeleeAttack(organization, direction, meleePhaseCheck)) return true;
    tried.Add(direction);
  }
  return false;
}

void AIMelee::ChooseDirections(const MapUnit& unit, HexDirection& first, HexDirection& second) const {
  const HexCoor hex = scanHex;
  const HexDirection d1 = first;
  const HexDirection d2 = second;
  HexCoor n1, n2;
  const bool has1 = grid.Neighbor(d1, hex.x, hex.y, n1);
  const bool has2 = grid.Neighbor(d2, hex.x, hex.y, n2);
  if (IsWeaponTypeN(unit)) {
    // An engine goes for a breached wall or tower in its front.
    for (const auto& [has, neighbor, direction] : {std::tuple(has1, n1, d1), std::tuple(has2, n2, d2)}) {
      if (!has || !IsBreachedWallOrTower(neighbor.x, neighbor.y)) continue;
      first = direction;
      second = HexDirection::None;
    }
    return;
  }
  // Enemy guns in front are taken first; a hex of guns alone only after the other front
  // hex, and only by horsemen or where formed enemies stand farther off.
  const int level = IsElevated(unit) ? 1 : 0;
  const int other = OtherSide(turnState.side);
  const bool mayTakeGunsLater = HexHasMountedCavalry(hex.x, hex.y) || EnemyFormedDistance(hex.x, hex.y) > 1;
  const auto weigh = [&](bool has, HexCoor neighbor, HexDirection own, HexDirection alternative) {
    if (!has || HexSide(neighbor.x, neighbor.y, level) != other) return;
    if (HexHasArtilleryOfSide(neighbor.x, neighbor.y, other, true)) {
      first = own;
      second = alternative;
    } else if (CombatUnitsAreAllGuns(neighbor.x, neighbor.y)) {
      first = alternative;
      second = mayTakeGunsLater ? own : HexDirection::None;
    }
  };
  weigh(has1, n1, d1, d2);
  weigh(has2, n2, d2, d1);
}

int AIMelee::ObjectiveKindAt(HexCoor hex) const {
  return objectives.Contains(hex.x, hex.y) ? objectives.At(hex.x, hex.y).kind : kNoObjectiveKind;
}

bool AIMelee::OnDefendOrder(const Item* organization) const { return IsDefendOrderType(OrderTypeOf(organization)); }

bool AIMelee::IsElevated(const MapUnit& unit) { return unit.Has(kOnWall) || unit.Has(kInTower) || unit.Has(kOnLadder); }
