/*
 * Gathers what the units of one organisation add up to, one unit at a time, and folds in the
 * results of lower organisations. The flags that begin with "all" start true and can only be
 * cleared, so an empty summary changes none of them when merged. Routed units still count as men
 * but give no fire strength, which lowers the share that decides whether an order is weakened.
 */
#include "kvb/src/Ai/records/AiOrgSummary.h"

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/rules/Fatigue.h"

namespace {

// What a unit of the given strength adds to the fire strength: less when tired, less
// again when worn out, and less when disordered.
int FireShare(const MapUnit& unit, int strength) {
  // Fatigue hides disorder rather than adding to it: 100 men give 50 at level 2 and 75 at level 1,
  // disordered or not, and 80 when only disordered.
  switch (Fatigue::FatigueLevel(unit)) {
    case 2:
      return strength / 2;
    case 1:
      return strength * 3 / 4;
    default:
      return unit.Has(kDisordered) ? strength * 4 / 5 : strength;
  }
}

void AddCountedUnit(AiOrgSummary& summary, const MapUnit& unit, HexCoor hex, int strength) {
  summary.sumX += hex.x;
  summary.sumY += hex.y;
  summary.unitCount += 1;
  if (unit.Has(kOnWall)) summary.wallCount += 1;
  summary.strength += strength;
}

// What a combat unit adds to the counts and strengths.
void AddCombatUnit(AiOrgSummary& summary, const MapUnit& unit, HexCoor hex) {
  const Item& item = *unit.item;
  // Guns are turned into men so that both kinds add up in one strength; at 25 men a gun, 4 guns
  // count as 100.
  const int strength = item.IsGun() ? unit.strength * kMenPerGunPiece : unit.strength;
  if (!unit.Has(kUncrewed)) AddCountedUnit(summary, unit, hex, strength);
  if (!unit.Has(kUncrewed) && !unit.Has(kRouted) && !item.IsUnarmed()) {
    summary.fireStrength += FireShare(unit, strength);
  }
  if (!unit.Has(kFixed) && item.MovementAllowance() != 0) summary.allImmobile = false;
}

// What any unit but a commanding leader tells of the organisation's kinds of units.
void AddKinds(AiOrgSummary& summary, const MapUnit& unit) {
  const Item& item = *unit.item;
  if (!item.IsGun()) summary.allGuns = false;
  if (item.Arm() != kArmCavalry && item.Arm() != kArmSecondArtillery) summary.allArmTwoOrThree = false;
  if (!item.IsShip()) summary.allShips = false;
  if (!item.IsUnarmed()) summary.allUnarmed = false;
  // The wall count already includes this unit, because AddUnit runs AddCombatUnit first. Once set,
  // the flag stays set even if units on walls follow.
  if (summary.wallCount == 0 && (item.IsGun() || item.IsEngineer() || unit.Has(kHasLadder))) {
    summary.siegeCapable = true;
  }
}

}  // namespace

void AiOrgSummary::AddUnit(const MapUnit& unit, HexCoor hex, bool mark) {
  if (unit.IsSupply()) return;
  area.Extend(hex.x, hex.y);
  const bool leaderKind = unit.IsLeader();
  if (!leaderKind) AddCombatUnit(*this, unit, hex);
  if (unit.IsCommander()) {
    leader = unit;
    leaderHex = hex;
  } else {
    AddKinds(*this, unit);
  }
  if (mark) {
    marked = true;
  } else if (!leaderKind) {
    allMarked = false;
  }
}

void AiOrgSummary::Merge(const AiOrgSummary& other) {
  // Only the other's own strength is taken, not its sub-strength, because Propagate hands each
  // lower summary to its higher ones directly.
  subStrength += other.strength;
  subFireStrength += other.fireStrength;
  sumX += other.sumX;
  sumY += other.sumY;
  unitCount += other.unitCount;
  wallCount += other.wallCount;
  allGuns = allGuns && other.allGuns;
  allArmTwoOrThree = allArmTwoOrThree && other.allArmTwoOrThree;
  allShips = allShips && other.allShips;
  allImmobile = allImmobile && other.allImmobile;
  allUnarmed = allUnarmed && other.allUnarmed;
  allMarked = allMarked && other.allMarked;
  siegeCapable = siegeCapable || other.siegeCapable;
}

HexCoor AiOrgSummary::Centroid() const {
  if (unitCount == 0) return kNoHex;
  return {sumX / unitCount, sumY / unitCount};
}

// The percentage is a whole number: 1 of 2 gives 50 and fails, 2 of 3 gives 66 and passes.
bool AiOrgSummary::IsMostlyOnWall() const { return unitCount != 0 && wallCount * 100 / unitCount > 50; }
