// What a fire of the computer is worth: against a hex, against each unit in it, and which
// unit of the target hex it aims at.
#include <algorithm>

#include "kvb/src/Ai/combat/AIFire.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

// What an empty enemy structure is worth as a target.
constexpr int kStandingWallValue = 3;
constexpr int kStandingTowerValue = 2;
constexpr int kOtherStructureValue = 1;

// Climbers and sappers are worth four times their losses, ladder carriers, engineers and
// hot oil three times, men who cannot fight back a quarter.
constexpr int kClimberFactor = 4;
constexpr int kSiegeThreatFactor = 3;
constexpr int kUnarmedDivisor = 4;

bool HasNoWeapon(const MapUnit& unit) { return unit.item == nullptr || unit.item->IsUnarmed(); }

}  // namespace

int AIFire::TargetValue(const MapUnit& unit, HexCoor from, HexCoor to, int distance) {
  const WeaponRecord* weapon = unit.item ? unit.item->Weapon() : nullptr;
  const int side = UnitSide(unit);
  if (IsGun(unit) && weapon && weapon->HasFlag(kWeaponFiresIndirect) && !HasLineOfSight(from.x, from.y, to.x, to.y) &&
      !IsFortGate(to.x, to.y)) {
    // Unseen, a gun fires only at an objective the enemy holds (its captor's, for a captured gun).
    const Objective& objective = objectives.At(to.x, to.y);
    const int enemy = unit.Has(kUncrewed) ? side : OtherSide(side);
    return objective.kind == kPointObjective && Nations().NationSide(objective.holder) == enemy ? 1 : 0;
  }
  if (!HasEnemyUnits(to.x, to.y)) {
    if (HasFriendlyUnits(to.x, to.y) || !IsWallOrTower(to.x, to.y) || HasLadderAgainst(to.x, to.y)) return 0;
    if (unit.item == nullptr || RangeDamage(unit.item->WeaponId(), unit.load, distance, true) == 0) return 0;
    if (IsStandingWall(to.x, to.y)) return kStandingWallValue;
    return IsStandingTower(to.x, to.y) ? kStandingTowerValue : kOtherStructureValue;
  }
  const int blocks = FireBlockCount(unit);
  const int exposed = LastFiringUnitIndex(from.x, from.y, to.x, to.y);
  const bool breach = IsGun(unit) && IsBreachedWallOrTower(to.x, to.y);
  int value = 0;
  int position = 0;
  for (const MapUnit& target : unitStacks.At(to.x, to.y)) {
    ++position;
    if (!target.IsLeader() && CanBeTarget(unit, target, distance)) {
      int loss = FireLossValue(unit, target, distance, from, to);
      // Guns keep firing into a breach even when the men there take nothing.
      if (loss == 0 && breach) loss = 1;
      if (loss >= blocks) value = std::max(value, loss);
    }
    if (position == exposed) break;
  }
  return value;
}

int AIFire::FireLossValue(const MapUnit& unit, const MapUnit& target, int distance, HexCoor from, HexCoor to) {
  return AdjustFireValue(to, target, MidpointLoss(unit, target, distance, from, to));
}

int AIFire::AdjustFireValue(HexCoor hex, const MapUnit& target, int value) const {
  if (target.IsSupply() || HasNoWeapon(target)) return value / kUnarmedDivisor;
  if (target.Has(kOnLadder) || target.Has(kMining)) return kClimberFactor * value;
  if (target.Has(kHasLadder) || target.item->IsEngineer() || IsHotOilWeapon(target) ||
      HasLadderAgainst(hex.x, hex.y) || IsGateDestroyed(hex.x, hex.y)) {
    return kSiegeThreatFactor * value;
  }
  return value;
}

bool AIFire::CanBeTarget(const MapUnit& firer, const MapUnit& target, int distance) const {
  if (target.Has(kUncrewed)) return false;
  // Wagons and the unarmed are worth a fire only to a side whose guns fire to full range.
  if ((target.IsSupply() || HasNoWeapon(target)) && AutoDefensiveFireLevel(UnitSide(firer), true) < kAutoFireFull) {
    return false;
  }
  const bool gun = IsGun(firer);
  if (target.Has(kSkirmish) && distance > (gun ? 2 : 1)) return false;
  return !(target.Has(kInTower) && gun);
}

void AIFire::ChooseFireTargetUnit(const MapUnit& unit, HexCoor from, HexCoor to) {
  int best = FireBlockCount(unit);
  fireTargetPosition = 0;
  targetUnit = MapUnit();
  const int exposed = LastFiringUnitIndex(from.x, from.y, to.x, to.y);
  const int distance = HexDistance(from.x, from.y, to.x, to.y);
  RandomTieBreaker ties(FireDecisionSeed());
  int number = 0;
  int position = 0;
  for (const MapUnit& target : unitStacks.At(to.x, to.y)) {
    ++position;
    if (!target.IsLeader()) {
      ++number;
      if (CanBeTarget(unit, target, distance)) {
        const int loss = FireLossValue(unit, target, distance, from, to);
        const bool better = loss > best;
        if (better) ties.NewBest();
        if (better || (loss == best && ties.TakeTie())) {
          best = loss;
          fireTargetPosition = number;
          targetUnit = target;
        }
      }
    }
    if (position == exposed) break;
  }
}
