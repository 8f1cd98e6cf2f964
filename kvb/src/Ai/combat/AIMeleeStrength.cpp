// The strengths the computer weighs a melee by: its attackers around the target, hex by
// hex, with the refusal of units whose charge ran too long, and the defenders.
#include <algorithm>

#include "kvb/src/Ai/combat/AIMelee.h"
#include "kvb/src/Ai/records/AiOrder.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// Against a target of skirmishers alone, attackers stop being added past this multiple of its weight.
constexpr int kSkirmisherTargetMultiple = 3;

}  // namespace

// Besides summing, this commits attackers: each HexMeleeStrength call adds the units it accepts to
// the melee. A hex passed over here, or not reached after the break, therefore takes no part.
int AIMelee::AttackingStrength(const Item* organization) {
  const HexCoor target = meleeTarget;
  // Against a fort hex only the scan hex attacks, and the skirmisher limits below do not apply.
  if (IsFortHex(target.x, target.y)) return HexMeleeStrength(scanHex, organization);
  const int targetWeight = HexOwnerGroundStackingWeight(target.x, target.y);
  const bool skirmisherTarget = HexAllSkirmishers(target.x, target.y);
  const bool defend = OnDefendOrder(organization);
  const int side = ItemSide(organization);
  int sum = 0;
  bool skirmishersAlone = true;
  for (const HexCoor neighbor : grid.Neighbors(target.x, target.y)) {
    // On a defend order the units holding a point objective stay where they are.
    if (defend && HexSide(neighbor.x, neighbor.y, 0) == side && ObjectiveKindAt(neighbor) == kPointObjective) {
      continue;
    }
    const int strength = HexMeleeStrength(neighbor, organization);
    // A hex that contributes nothing does not change the verdict, whatever stands in it.
    if (strength != 0 && !HexAllSkirmishers(neighbor.x, neighbor.y)) skirmishersAlone = false;
    sum += strength;
    // With a target weight of 100, a sum of 300 still takes the next hex and 301 stops.
    if (skirmisherTarget && sum > kSkirmisherTargetMultiple * targetWeight) break;
  }
  if (skirmishersAlone && sum > SkirmisherScreenLimit()) return 0;
  return sum;
}

// Leaders join the melee and are named but add no strength, so a hex of leaders alone yields 0.
// Besides the sum, the call leaves melee.wallLevel set for DefendingStrength.
int AIMelee::HexMeleeStrength(HexCoor hex, const Item* organization) {
  const HexCoor target = meleeTarget;
  const bool defend = OnDefendOrder(organization);
  int sum = 0;
  bool elevated = false;
  for (UnitNode* node = unitStacks[hex.x][hex.y].Head(); node; node = node->next) {
    MapUnit& unit = node->value;
    if (unit.item && unit.item->IsGun() && !IsWeaponTypeN(unit)) continue;
    if (!AcceptsAttacker(hex, unit, organization)) continue;
    if (!unit.IsLeader()) {
      const bool blocked = CheckAttackTerrain(unit, hex.x, hex.y, target.x, target.y);
      // The hold-back test runs only while the sum is 0. Once a unit has added strength, later
      // ones join without a roll, so the stack's order matters.
      if (sum == 0 && HoldsHexBack(unit, blocked, defend)) {
        ReleaseHex(hex);
        return 0;
      }
      // Blocked terrain leaves a third, rounded down: 100 counts as 33, and 2 as 0.
      const int strength = blocked ? unit.strength / 3 : unit.strength;
      const bool charges = CanChargeInto(unit, hex.x, hex.y, target.x, target.y, true);
      sum += charges ? ChargeBonus(unit, strength, target) : strength;
      elevated = IsElevated(unit);
    }
    NameAttacker(unit);
  }
  const bool fromBelowTower = IsBreachedTower(target.x, target.y) && HasTowerAccessNeighbor(hex.x, hex.y);
  const bool fromTowerDown = IsBreachedTower(hex.x, hex.y) && HasTowerAccessNeighbor(target.x, target.y);
  // Attackers who are elevated or come through tower access meet the defenders on the wall; those
  // coming down from a tower meet the ones on the ground.
  melee.wallLevel = (elevated || fromBelowTower) && !fromTowerDown;
  return sum;
}

// Only charging cavalry adds strength here, with leaders accompanying it. Disorder cuts a charger
// to a third; obstruction does not cut strength but makes a unit with charge excess hold the hex
// back. melee.wallLevel is left as it was.
int AIMelee::HexChargeStrength(HexCoor hex, const Item* organization) {
  const HexCoor target = meleeTarget;
  const bool defend = OnDefendOrder(organization);
  int sum = 0;
  for (UnitNode* node = unitStacks[hex.x][hex.y].Head(); node; node = node->next) {
    MapUnit& unit = node->value;
    const bool charger = ArmOf(unit) == kArmCavalry && unit.Has(kCharging);
    if (!charger && !unit.IsLeader()) continue;
    if (!AcceptsAttacker(hex, unit, organization)) continue;
    if (charger) {
      const bool obstructed = IsObstructedStep(hex.x, hex.y, target.x, target.y, false, true);
      if (sum == 0 && HoldsHexBack(unit, obstructed, defend)) {
        ReleaseHex(hex);
        return 0;
      }
      const int strength = unit.Has(kDisordered) ? unit.strength / 3 : unit.strength;
      const bool charges = CanChargeInto(unit, hex.x, hex.y, target.x, target.y, false);
      sum += charges ? ChargeBonus(unit, strength, target) : strength;
    }
    NameAttacker(unit);
  }
  return sum;
}

// The organisation test must come first, because CanAddAttackers may commit the unit and a unit
// outside the order must not be committed.
bool AIMelee::AcceptsAttacker(HexCoor hex, MapUnit& unit, const Item* organization) {
  const Item* unitOrganization = unit.Organization();
  if (unitOrganization == nullptr || !unitOrganization->IsAncestorOf(organization)) return false;
  return CanAddAttackers(hex.x, hex.y, unit);
}

// No die is drawn without charge excess or when the way is blocked. Drawing in those cases would
// shift every later result of the general generator.
bool AIMelee::HoldsHexBack(const MapUnit& unit, bool blocked, bool defendOrder) {
  const int excess = ChargeExcess(unit);
  if (excess == 0) return false;
  // The general generator, which the game's seed starts and which advances on every draw:
  // the roll is part of the game's one repeatable sequence.
  return blocked || RollDie(100, Draw::General) <= RefusalScore(unit, defendOrder, excess);
}

void AIMelee::ReleaseHex(HexCoor hex) {
  // The rules committed the units walked so far; a hex held back takes no part.
  for (MapUnit& unit : unitStacks[hex.x][hex.y]) {
    unit.Clear(kCommittedToAttack);
    unit.Clear(kStayOnGround);
  }
}

void AIMelee::NameAttacker(const MapUnit& unit) {
  // When the side plays automatically with fog of war, the names stay out of the description; the
  // strengths are unaffected.
  if (!IsAutomaticWithFow(turnState.side)) meleeText += "    " + unit.DisplayName() + "\n";
}

int AIMelee::ChargeBonus(const MapUnit& unit, int strength, HexCoor target) const {
  // Stakes on the target's side that the unit rides toward cancel the multiplier, leaving plain
  // strength.
  if (HexStakes(target.x, target.y).Contains(unit.FacingDirection().Opposite())) return strength;
  // The rules' own charge multiplier of a unit's melee strength.
  return static_cast<int>(strength * GetPdtTable()->general.cavalryChargeFactor);
}

// The percentage at or below which the roll holds the hex back. A higher rating raises it. Excess
// 1, rating 3, fatigue level 1 and a defend order give 15 + 15 + 10 + 30 + 25 = 95; from 100 up,
// refusal is certain.
int AIMelee::RefusalScore(const MapUnit& unit, bool defendOrder, int excess) {
  constexpr int kBase = 30;
  constexpr int kPerExcessPoint = 15;
  constexpr int kPerRatingPoint = 5;
  constexpr int kPerFatigueLevel = 10;
  constexpr int kDefendOrder = 25;
  const int rating = unit.item ? unit.item->Rating() : 0;
  return kPerExcessPoint * excess + kPerRatingPoint * rating + kPerFatigueLevel * FatigueLevel(unit) + kBase +
         (defendOrder ? kDefendOrder : 0);
}

// Needs melee.wallLevel settled beforehand. A result of 0 makes both callers ignore the predicted
// level.
int AIMelee::DefendingStrength(HexCoor target) const {
  const int menPerGun = GetPdtTable()->artilleryCombat.melee;
  int sum = 0;
  for (const MapUnit& unit : unitStacks.At(target.x, target.y)) {
    if (unit.IsLeader() || unit.Has(kOnWall) != melee.wallLevel) continue;
    // An uncrewed gun falls to the other branch and counts its bare strength; a crewed one is not
    // reduced for disorder.
    if (unit.item && unit.item->IsGun() && !unit.Has(kUncrewed)) {
      sum += unit.strength * menPerGun;
    } else {
      // Multiplying before dividing keeps the rounding small: 5 gives 10 / 3 = 3.
      sum += unit.Has(kDisordered) ? unit.strength * 2 / 3 : unit.strength;
    }
  }
  return sum;
}
