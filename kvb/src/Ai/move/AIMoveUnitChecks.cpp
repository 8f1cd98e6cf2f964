// The unit tests the computer's moves share: which units take part, may deploy, change
// formation, leave block, turn, rejoin or march.
#include "kvb/src/Ai/move/AIMove.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// The places in a fort from which a unit cannot change its formation: carrying a ladder,
// in a siege tower, on the wall or on a ladder.
constexpr std::uint32_t kFortPlaces = kHasLadder | kInTower | kOnWall | kOnLadder;
// The enemy distance from which the defenders of an uncontested fort are out of danger.
constexpr int kFortSafeDistance = 4;
// Under a defend order a unit with a ranged load keeps its place on the wall while the
// enemy is nearer than this.
constexpr int kWallHoldDistance = 4;

// (x, y) lies in a fort its holder has not lost, out of danger: the formed enemy 4 or
// more hexes away, or the ground obstructed.
bool IsFortSafe(const AIMove& game, int x, int y) {
  bool lost = false;
  if (game.FortIndex(x, y, lost) == 0 || lost) return false;
  return game.EnemyFormedDistance(x, y) >= kFortSafeDistance || game.grid.IsObstructedTerrain(x, y, false, true);
}

// Enemy cavalry can reach (x, y) within twice the formation range.
bool IsCavalryThreatened(const AIMove& game, int x, int y) {
  return game.EnemyCavalryMoveDistance(x, y) <= 2 * game.FormationRange();
}

// The defend order's rules of MayMarchUnit: false when the unit must keep its place.
bool DefenderMayLeave(const AIMove& game, const MapUnit& unit, int x, int y, const AiOrder& order) {
  bool fortLost = false;
  const int fort = game.FortIndex(x, y, fortLost);
  if (unit.Has(kOnWall) && fort != 0 &&
      (!fortLost || (game.EnemyDistance(x, y) < kWallHoldDistance && game.HasRangedLoad(unit)))) {
    return false;
  }
  if (game.GetPdtTable()->IsSiegeScenario() && fort != 0 && unit.item->IsUnarmed() && order.scriptValue == 0) {
    return false;
  }
  const HexCoor goal = order.destination;
  return !(goal.IsSet() && game.objectives.At(x, y).kind == kPointObjective &&
           HexDistance(x, y, goal.x, goal.y) <= game.AiBaseRange());
}

}  // namespace

bool AIMove::IsEligibleUnit(const Item* organization, const MapUnit& unit, bool skipMoved) const {
  const bool isOrganization = organization != nullptr && organization->Kind() <= ItemKind::Level4;
  if (isOrganization && !organization->IsAncestorOf(unit.Organization())) return false;
  if (skipMoved && unit.movementUsed != 0) return false;
  if (unit.Has(kMarchChild) || KindOf(unit) != ItemKind::Unit) return false;
  if (unit.Has(kRouted) || unit.Has(kUncrewed) || unit.Has(kFixed)) return false;
  return unit.item->IsSkirmisher() || !unit.Has(kSkirmish);
}

bool AIMove::IsTired(int x, int y, std::span<const int> positions) const {
  for (const int position : positions) {
    const UnitNode* node = UnitAt(x, y, position);
    if (node == nullptr) continue;
    const MapUnit& unit = node->value;
    if (!IsCombatUnit(unit) || unit.Has(kRouted) || unit.Has(kFixed) || unit.Has(kDisordered)) continue;
    if (unit.movementUsed >= GetPdtTable()->MovementAllowance(unit, false) * 2 / 3) return true;
  }
  return false;
}

bool AIMove::InBlockAs(const MapUnit& unit, bool outOfBlock) const { return unit.Has(kBlock) != outOfBlock; }

bool AIMove::IsNotDetachment(const MapUnit& unit) const {
  return IsCombatUnit(unit) && !unit.Has(kSkirmish) && !unit.Has(kSquadron);
}

bool AIMove::CanDeploy(const MapUnit& unit, int x, int y, bool siegeChecks) const {
  if (siegeChecks && engineVariant == kSiegeEngineVariant &&
      ((unit.state2 & kFortPlaces) != 0 || IsFortSafe(*this, x, y) || HasLadder(x, y) || HasSiegeTower(x, y))) {
    return false;
  }
  if (unit.Has(kBlock) && IsCavalryThreatened(*this, x, y)) return false;
  if (!siegeChecks && IsGun(unit) && EnemyDistance(x, y) <= FireReach(unit, false)) return false;
  return IsCombatUnit(unit) && !unit.Has(kSkirmish) && !IsMountedCavalry(unit);
}

bool AIMove::MayChangeFormation(int x, int y, const MapUnit& unit) {
  if (engineVariant == kSiegeEngineVariant && ((unit.state2 & kFortPlaces) != 0 || IsFortSafe(*this, x, y)))
    return false;
  if (parameters[kAiFormationSwitch] != 0 && unit.Has(kBlock) && HasNoRangedLoad(unit) &&
      EnemyDistance(x, y) <= AreaDistanceCap()) {
    return false;
  }
  AiOrder order;
  if (!OrderOfUnit(unit, order)) return true;
  return AreaSpotted(order) && !MayMarch(scanHex.x, scanHex.y, order);
}

bool AIMove::MayLeaveBlock(const MapUnit& unit, int x, int y) const {
  if (!IsCombatUnit(unit) || IsGun(unit) || unit.Has(kSkirmish)) return false;
  return !unit.Has(kBlock) || !IsCavalryThreatened(*this, x, y);
}

bool AIMove::CanBeTurned(int x, int y, const UnitNode* unit) const {
  if (unit == nullptr || unit->value.IsSupply()) return false;
  return !unit->value.Has(kUncrewed) || CaptorNation(x, y, unit) != -1;
}

bool AIMove::MayRecall(int x, int y, const MapUnit& unit) const {
  if (IsEnemyCavalryNear(x, y)) return true;
  if (EnemyFormedDistance(x, y) > FireReach(unit, true) / 2 + 1 || unit.item == nullptr) return false;
  const auto& line = GetPdtTable()->extendedLine;
  const int lineValue = unit.item->IsTwoRankLine()    ? line.twoLineInfantry
                        : unit.item->IsFourRankLine() ? line.fourLineInfantry
                                                      : line.threeLineInfantry;
  return unit.strength < lineValue;
}

bool AIMove::MayMarchUnit(const MapUnit& unit, int x, int y, const AiOrder& order) {
  if (unit.item == nullptr || unit.Has(kRouted) || unit.Has(kUncrewed) || unit.Has(kFixed)) return false;
  if (unit.IsShip()) return true;
  if (unit.Has(kMarchChild)) return false;
  const int enemy = EnemyDistance(x, y);
  const bool siege = GetPdtTable()->IsSiegeScenario();
  const bool defend = IsDefendOrderType(order.type);
  if (defend && !DefenderMayLeave(*this, unit, x, y, order)) return false;
  if (!IsGun(unit) || order.scriptValue != 0) return true;
  const int reach = FireReach(unit, false);
  if (IsAttackOrderType(order.type)) {
    if (enemy <= reach && (EnemySpottedLevel(x, y) == 1 || !IsFullDaylight())) return false;
    const bool besieger =
        IsWeaponTypeN(unit) || IsSiegeTower(unit) || unit.item->IsEngineer() || unit.Has(kHasLadder);
    if (siege && besieger && !BreachedSidesToward(unit, x, y).IsEmpty()) return false;
  } else if (defend) {
    const HexCoor goal = moveState.destinationHex;
    if (goal.IsSet() && HexDistance(x, y, goal.x, goal.y) <= AiBaseRange()) return false;
    if (!unit.Has(kTravel) && enemy <= reach) return false;
  }
  const int nation = unit.item->Nation();
  const bool knownNation = nation >= 0 && nation < kMaxNations;
  if (!siege && knownNation && supplyPoints[static_cast<std::size_t>(nation)] == 0) return false;
  return !unit.Has(kOnWall) && !FortSideFacesTarget({x, y}, order.destination);
}
