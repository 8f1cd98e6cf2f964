/*
 * Decides whether a melee may be declared, which units may join it and whether it can be resolved.
 * DoBeginMelee fixes the defending hex, CanAddAttackersFromHex then tests and commits units one by
 * one, and CanResolveMelee has the last word, so the calls belong in that order. They share the
 * melee record: an accepted unit changes the totals and the level against which the next one is
 * measured. A refusal leaves its text in meleeRefusal, from where the Try methods return it.
 */
#include <vector>

#include "common/addons/StartupValues.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemAbility.h"
#include "kvb/src/Units/oob/UnitArm.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/TurnState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/rules/Melee.h"

namespace {

constexpr int kHighFatigue = 600;
constexpr const char* kCannotStep = "Units cannot make move into attacking hex";
constexpr const char* kTooManyCounters = "Number of attacking units exceeds stacking limitations";
constexpr const char* kTooHeavy = "Total attacking force exceeds stacking limitations";
constexpr const char* kWallFromGround = "Cannot attack a fort wall hex from the ground";

bool OnWallInTowerOrLadder(const MapUnit& unit) {
  return unit.Has(kOnWall) || unit.Has(kInTower) || unit.Has(kOnLadder);
}

}  // namespace

// The result is always false, so a rule can record its text and refuse in a single return
// statement.
bool Melee::RefuseMelee(const char* text) {
  meleeRefusal = text;
  return false;
}

// An empty string means that the melee was accepted, so callers test for emptiness rather than for
// a flag.
CharString Melee::TryBeginMelee(int x, int y) { return DoBeginMelee(x, y, true) ? CharString() : meleeRefusal; }

// The current melee is replaced only after all the tests have passed; a refused declaration leaves
// it as it was.
bool Melee::DoBeginMelee(int x, int y, bool checkPhase) {
  if (checkPhase && TurnModeOf(ruleFlags) != TurnMode::Turns && turnState.phase != kMeleePhase) {
    return RefuseMelee("Can only initiate melee in Melee Phase");
  }
  // The map test stands first because the lookups after it index tables by x and y. A hex without
  // units can still be a target if it was spotted from afar, is a melee target, or holds a bridge,
  // a fort structure or a ladder.
  if (!grid.IsOnMap(x, y) || (!HasUnits(x, y) && !IsSpottedFar(x, y) && !IsMeleeTarget(x, y) &&
                              bridges.At(x, y).value == 0 && !HasStructureValue(x, y) && !HasLadder(x, y))) {
    return RefuseMelee("No units in target hex");
  }
  if (HexAllUncrewed(x, y)) return RefuseMelee("Cannot melee against uncrewed artillery");
  if (HexSide(x, y, melee.wallLevel ? 1 : 0) == turnState.side) return RefuseMelee("Cannot melee against own units");
  // The wall level is chosen before the declaration and has already decided which side was looked
  // up, so it is carried across ClearMelee.
  const bool wallLevel = melee.wallLevel;
  ClearMelee();
  melee.wallLevel = wallLevel;
  melee.defendingHex = HexCoor(x, y);
  return true;
}

CharString Melee::TryAddAttackers(int x, int y, const int* positions, int count) {
  return CanAddAttackersFromHex(x, y, positions, count) ? CharString() : meleeRefusal;
}

bool Melee::CanAddAttackersFromHex(int x, int y, const int* positions, int count) {
  const HexCoor d = melee.defendingHex;
  if (d == HexCoor()) return RefuseMelee("No defending hex has been specified");
  // A null pointer or a count of zero or less becomes an empty selection, which is refused further
  // down as no units selected.
  const std::span<const int> selection(positions, positions && count > 0 ? static_cast<std::size_t>(count) : 0);
  if (AttackingSide(x, y, selection) != turnState.side) return RefuseMelee("Cannot attack with units from other side");
  // Every selected unit is looked up before any is committed.
  std::vector<UnitNode*> attackers;
  for (const int position : selection) {
    if (UnitNode* node = UnitAtPosition(unitStacks.At(x, y), position)) attackers.push_back(node);
  }
  if (attackers.empty()) return RefuseMelee("No attacking units have been selected");
  if (HexDistance(x, y, d.x, d.y) != 1) return RefuseMelee("Cannot attack from non-adjacent hex");
  Recount();
  // Each accepted unit is committed at once, so the second unit is tested against totals that
  // already include the first. The order of the selection can therefore decide which unit meets a
  // stacking limit.
  for (UnitNode* node : attackers) {
    if (!CanAddAttackers(x, y, node->value)) return false;
  }
  return true;
}

// A hex can be held on two levels. Only when the whole selection is on the wall, or the whole
// selection is in a tower, is the side taken from level 1; a mixed selection is judged by the
// ground level.
int Melee::AttackingSide(int x, int y, std::span<const int> selection) const {
  const bool wall = AllSelectedOnWall(x, y, selection) || AllSelectedInTower(x, y, selection);
  return HexSide(x, y, wall ? 1 : 0);
}

// The attacking nation is not taken here: it comes from the first unit that is accepted
// and counted, so that a refused unit never decides it.
bool Melee::CanAddAttackers(int x, int y, MapUnit& unit) {
  // This test also protects the count in CanStepIntoDefence, which adds one for the candidate on
  // top of the units already committed.
  if (unit.Has(kCommittedToAttack)) return RefuseMelee("Unit is already commited to attack");
  if (!unit.item) return RefuseMelee("Non-fighting unit in attacking force");
  if (!CanAttackAcrossFort(x, y, unit) || !CanStepIntoDefence(x, y, unit)) return false;
  if (unit.Has(kCharged)) return RefuseMelee("Cannot attack with units that have already attacked");
  if (!CanUnitAttack(unit) || !CanUnitJoinAttack(unit, x, y) || !CanMeleeAgain(unit)) return false;
  // Commitment follows the last test, so a refused unit gets neither the flag nor a share in the
  // totals.
  CommitAttacker(x, y, unit);
  AddAttackerStrength(unit, x, y, false);
  return true;
}

// Attackers standing in an intact fort hex are judged by the first block alone. The rest come from
// the ground, a ladder, a siege tower or a ruined fort hex, and are judged by the tests below it.
bool Melee::CanAttackAcrossFort(int x, int y, const MapUnit& unit) {
  const HexCoor d = melee.defendingHex;
  const bool defenceStands = IsStandingFortHex(d.x, d.y);
  if (IsStandingFortHex(x, y)) {
    const bool fromTower = IsStandingTower(x, y) && HasTowerAccessNeighbor(d.x, d.y);
    const bool ladderOnly = HasLadder(d.x, d.y) && !HasUnits(d.x, d.y);
    if (unit.Has(kOnWall) && !defenceStands && !fromTower && !ladderOnly) {
      return RefuseMelee("Cannot attack a ground hex from a fort wall");
    }
    if (!unit.Has(kOnWall) && defenceStands) return RefuseMelee(kWallFromGround);
    if (!unit.Has(kTravel) && !unit.IsLeader()) return RefuseMelee("Cannot attack when on a fort wall unless in column");
    return true;
  }
  const bool gateStands = IsGateStanding(d.x, d.y);
  if (!OnWallInTowerOrLadder(unit) && !IsWeaponTypeN(unit)) {
    const bool intoTower = IsStandingTower(d.x, d.y) && HasTowerAccessNeighbor(x, y) && HasUnits(d.x, d.y);
    // An intact fort hex is closed from the ground when it is empty or all its units are on the
    // wall. A single defender on the ground level opens it to attack, as does access to an
    // occupied tower.
    if (defenceStands && !intoTower && (!HasUnits(d.x, d.y) || HexAllOnWall(d.x, d.y))) {
      return RefuseMelee(kWallFromGround);
    }
    if (intoTower) {
      if (!unit.Has(kTravel)) return RefuseMelee("Cannot attack a fort tower unless in column");
      if (IsMountedCavalry(unit)) return RefuseMelee(kCannotStep);
    }
    if (gateStands && !unit.Has(kTravel)) return RefuseMelee("Cannot attack a fort gate unless in column");
  }
  if (unit.Has(kInTower) && gateStands) return RefuseMelee("Cannot attack a fort gate from a Siege Tower");
  return true;
}

bool Melee::CanStepIntoDefence(int x, int y, const MapUnit& unit) {
  const HexCoor d = melee.defendingHex;
  const HexDirection direction(x, y, d.x, d.y);
  // Leaders do not count towards the size of the step. With three units and a leader already
  // committed from this hex, another battalion makes it 4, while another leader leaves it at 3.
  const int moving = CommittedNonLeaders(x, y) + (unit.IsLeader() ? 0 : 1);
  const bool travelOnRoad = unit.Has(kTravel) && IsRoadStep(x, y, d.x, d.y, moving, BridgeWeight(unit), true);
  // Travel formation on a usable road lifts the bar of creek and water, but the step must still
  // pass the cost test that follows.
  if ((IsCreekRoadCrossing(x, y, direction) || IsWaterStep(x, y, d.x, d.y)) && !travelOnRoad) {
    return RefuseMelee(kCannotStep);
  }
  // A cost of 0 stands for a step that cannot be made, not for a free one. The bridge rule can
  // still allow it.
  if (StepMoveCost(unit, x, y, direction, moving, IsShipOrEmbarked(unit), BridgeWeight(unit)) == 0 &&
      !CanMeleeBridge(direction, moving)) {
    return RefuseMelee(kCannotStep);
  }
  if (grid.Terrain(d.x, d.y) == TerrainType::Chateau && IsMountedCavalry(unit)) return RefuseMelee(kCannotStep);
  // From a ladder there is only one way to go: the hex to which the ladder's own direction leads
  // must be the defending hex.
  if (unit.Has(kOnLadder)) {
    HexCoor ladderHex;
    if (!grid.Neighbor(HexDirection(HexLadder(x, y).Bits()), x, y, ladderHex) || ladderHex != d) {
      return RefuseMelee(kCannotStep);
    }
  }
  return true;
}

bool Melee::CanUnitAttack(const MapUnit& unit) {
  const RuleRefusal refusal = UnitAttackRefusal(unit);
  return !refusal || RefuseMelee(refusal->c_str());
}

// Returns the reason instead of storing it, so a unit can be examined without disturbing
// meleeRefusal; CanUnitAttack does the storing. The missing item is caught first because the later
// tests read it. A defending hex need not have been set.
RuleRefusal Melee::UnitAttackRefusal(const MapUnit& unit) const {
  const Item* item = unit.item;
  if (!item) return "Non-fighting unit in attacking force";
  if (unit.Has(kFixed)) return "Fixed unit cannot initiate melee";
  if (unit.Has(kRouted)) return "Cannot attack with units that have been routed";
  const HexCoor d = melee.defendingHex;
  if (!item->IsGun()) {
    // Units other than guns need somebody to fight. A hex with nothing but a fort structure is
    // left to siege engines, the only guns let through below.
    if (d != HexCoor() && !HasUnits(d.x, d.y) && !IsSpottedFar(d.x, d.y) && !IsMeleeTarget(d.x, d.y) &&
        HasStructureValue(d.x, d.y)) {
      return "No units in target hex";
    }
  } else if (!IsSiegeEngine(unit)) {
    return "Cannot attack with artillery";
  }
  if (unit.Has(kDetached) && ruleFlags.Has(OptionalRule::NoDetachedMelee) && !unit.IsLeader()) {
    // With the title switch off, the optional rule bars all detached units except leaders. With it
    // on, detached cavalry may attack and only the others are refused.
    if (!titleSwitches.detachedMeleeInfantryOnly) return "Detached units cannot melee attack";
    if (!IsCavalry(unit)) return "Detached infantry units cannot melee attack";
  }
  if (!item->IsFighting()) return "Non-fighting unit in attacking force";
  // At scale 0 a combat unit of strength 9 is refused and one of 10 passes.
  if (scaleSwitch == 0 && IsCombatUnit(unit) && !IsWeaponTypeN(unit) && unit.strength < 10) {
    return "Unit is too small to attack";
  }
  return std::nullopt;
}

bool Melee::CanUnitJoinAttack(const MapUnit& unit, int x, int y) {
  const HexCoor d = melee.defendingHex;
  // A unit's two front sides are its facing and the side clockwise of it, as for its zone
  // of control and the computer's choice of the hexes it attacks.
  if (!unit.IsLeader() && !unit.Has(kSkirmish) &&
      !unit.FacingDirection().IsSameOrNextClockwise(HexDirection(x, y, d.x, d.y))) {
    return RefuseMelee("Cannot attack when not facing defending hex");
  }
  if (IsCombatUnit(unit)) {
    const StackingParameters& stacking = GetPdtTable()->stacking;
    // The unit is added to the running totals before comparing, and reaching the limit exactly is
    // allowed. With a limit of 8 and 6 counters committed, a unit worth 2 passes and one worth 3
    // does not.
    if (melee.attackerCounters + CounterPoints(unit) > stacking.maxCounters) return RefuseMelee(kTooManyCounters);
    if (melee.attackerWeight + StackingWeight(unit) > stacking.maxStacking) return RefuseMelee(kTooHeavy);
  }
  return CanJoinAgainstFort(unit, x, y) && CanJoinAgainstMountedDefence(unit);
}

bool Melee::CanJoinAgainstFort(const MapUnit& unit, int x, int y) {
  const HexCoor d = melee.defendingHex;
  const bool engine = IsSiegeEngine(unit);
  // Siege engines are settled here and never reach the fort limits below.
  if (engine) return IsStandingFortHex(d.x, d.y) || RefuseMelee("Can only attack an intact fort hex");
  if (grid.Terrain(d.x, d.y) != TerrainType::Clear || !IsFortHex(d.x, d.y)) return true;
  const bool combat = IsCombatUnit(unit);
  // Against a fort hex on clear terrain, combat units may total no more than one counter, whatever
  // the general stacking limit allows.
  if (combat && melee.attackerFortCounters + CounterPoints(unit) > 1) return RefuseMelee(kTooManyCounters);
  // The weight limit for forts applies only to units that attack along the wall or through tower
  // access.
  if (combat && (unit.Has(kOnWall) || TowerAccess(x, y, d.x, d.y)) &&
      melee.attackerFortWeight + StackingWeight(unit) > GetPdtTable()->stacking.maxFortStacking) {
    return RefuseMelee(kTooHeavy);
  }
  if (unit.fatigue > kHighFatigue) return RefuseMelee("Cannot attack with units that have High Fatigue or higher");
  return true;
}

// Skirmishers are refused even if they carry one of the column flags. Infantry in column passes
// the first test but still needs obstructed terrain, unless it is in block or mining.
bool Melee::CanJoinAgainstMountedDefence(const MapUnit& unit) {
  if (!melee.allDefendersMounted) return true;
  const bool columnOrBlock = unit.Has(kBlock) || unit.Has(kTravel) || unit.Has(kColumnOfMarch) || unit.IsLeader();
  if (unit.Has(kSkirmish) || !columnOrBlock) {
    return RefuseMelee("Can melee attack mounted cavalry only with units in column or block");
  }
  const HexCoor d = melee.defendingHex;
  if (IsInfantry(unit) && !unit.Has(kBlock) && !unit.Has(kMining) && !grid.IsObstructedTerrain(d.x, d.y, false, true)) {
    return RefuseMelee("Cannot melee attack mounted cavalry with non-block infantry unless in obstructed terrain");
  }
  return true;
}

// The optional rules matter only once every defender has meleed. Dismounted cavalry falls under
// the infantry rule, mounted cavalry under its own.
bool Melee::CanMeleeAgain(const MapUnit& unit) {
  if (!AllDefendersMeleed()) return true;
  if (!ruleFlags.Has(OptionalRule::MultipleInfantryMelees) && (IsInfantry(unit) || IsDismountedCavalry(unit))) {
    return RefuseMelee("Multiple Infantry Melee optional rule not in effect");
  }
  if (!ruleFlags.Has(OptionalRule::MultipleCavalryMelees) && IsMountedCavalry(unit)) {
    return RefuseMelee("Multiple Cavalry Melee optional rule not in effect");
  }
  return true;
}

void Melee::CommitAttacker(int x, int y, MapUnit& unit) {
  const HexCoor d = melee.defendingHex;
  unit.Set(kCommittedToAttack);
  // The first accepted unit settles the level of the whole melee, and later units keep it. It is
  // the wall level when climbing attackers meet an intact fort hex, or when a unit on a wall
  // attacks a ladder that stands alone.
  if (melee.meleeLevel == kNoMeleeLevel) {
    const bool climbs =
        OnWallInTowerOrLadder(unit) || (IsStandingTower(d.x, d.y) && HasTowerAccessNeighbor(x, y));
    const bool wallOntoLadder = unit.Has(kOnWall) && HasLadder(d.x, d.y) && !HasUnits(d.x, d.y);
    melee.meleeLevel = (IsStandingFortHex(d.x, d.y) && climbs) || wallOntoLadder ? kWallMeleeLevel : kGroundMeleeLevel;
  }
  if (IsWeaponTypeN(unit)) melee.attackerWeaponType = unit.item->Weapon()->type;
  if (melee.meleeLevel == kGroundMeleeLevel && IsFortGate(d.x, d.y) && !IsGateDestroyed(d.x, d.y)) {
    unit.Set(kStayOnGround);
  }
}

int Melee::CommittedNonLeaders(int x, int y) const {
  int count = 0;
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (unit.Has(kCommittedToAttack) && !unit.IsLeader()) ++count;
  }
  return count;
}

bool Melee::HexHasCommittedLeader(int x, int y) const {
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (unit.Has(kCommittedToAttack) && unit.IsLeader()) return true;
  }
  return false;
}

// Either source is enough: the ability of the item itself or the flag of its weapon. A unit
// without an item, or an item without a weapon record, is handled without a fault.
bool Melee::IsSiegeEngine(const MapUnit& unit) {
  const Item* item = unit.item;
  if (!item) return false;
  const WeaponRecord* weapon = item->Weapon();
  return item->HasAbility(kAbilityNoFireAtOccupiedHex) || (weapon && weapon->HasFlag(kWeaponNotAtOccupiedHex));
}

// One unit without the charged flag makes the answer false. So does an unset defending hex, a
// melee target, or a hex with neither units nor a distant sighting. IsFlankAttack relies on this
// answer as well as CanMeleeAgain.
bool Melee::AllDefendersMeleed() const {
  const HexCoor d = melee.defendingHex;
  if (d == HexCoor() || IsMeleeTarget(d.x, d.y) || (!HasUnits(d.x, d.y) && !IsSpottedFar(d.x, d.y))) return false;
  for (const MapUnit& unit : unitStacks.At(d.x, d.y)) {
    if (!unit.Has(kCharged)) return false;
  }
  return true;
}

CharString Melee::CanResolveMelee() {
  const HexCoor d = melee.defendingHex;
  if (d == HexCoor()) {
    RefuseMelee("No defending hex has been specified");
    return meleeRefusal;
  }
  // The totals are counted afresh, so the test for attackers does not depend on what was added up
  // during selection.
  Recount();
  if (melee.attackerMen == 0) {
    RefuseMelee("No attacking units have been selected");
  } else if (melee.structureMelee && IsStructureMeleed(d.x, d.y)) {
    RefuseMelee("This wall hex has already been meleed against");
  } else if (!IsMeleeTarget(d.x, d.y) && IsBridgeMeleed(d.x, d.y) && !SurroundedByChargers()) {
    RefuseMelee("All units in defending hex have already meleed");
  } else {
    return CharString();
  }
  return meleeRefusal;
}

// Each neighbouring hex must contribute at least one committed unit, and every committed unit must
// be charging with some charge excess left. A single idle neighbour, or one attacker on foot,
// breaks the ring.
bool Melee::SurroundedByChargers() const {
  for (const HexCoor neighbor : DefendingNeighbors()) {
    bool committed = false;
    for (const MapUnit& unit : unitStacks.At(neighbor.x, neighbor.y)) {
      if (!unit.Has(kCommittedToAttack)) continue;
      if (!unit.Has(kCharging) || ChargeExcess(unit) == 0) return false;
      committed = true;
    }
    if (!committed) return false;
  }
  return true;
}

// With moving set, the unit must already be charging, have spent movement and have an unobstructed
// step ahead. Otherwise only the target hex is examined, which lets the question be asked before a
// charge begins. The tests after that apply to both cases.
bool Melee::CanChargeInto(const MapUnit& unit, int x1, int y1, int x2, int y2, bool moving) const {
  if (ArmOf(unit) != kArmCavalry) return false;
  if (moving) {
    if (!unit.Has(kCharging) || unit.movementUsed == 0 || IsObstructedStep(x1, y1, x2, y2, false, true)) return false;
  } else if (IsObstructedHex(x2, y2, false, true)) {
    return false;
  }
  if (HexHasMountedOrMovedUnit(x2, y2)) return false;
  if (grid.Terrain(x2, y2) == TerrainType::Building && HexAllSkirmishers(x2, y2)) return false;
  return !(unit.item->IsIrregular() && HexHasOnlyFormedTroops(x2, y2));
}

bool Melee::HexHasMountedOrMovedUnit(int x, int y) const {
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    if (IsMountedCavalry(unit) || unit.Has(kMoved)) return true;
  }
  return false;
}

// Bridges are not included; DoBeginMelee tests their value separately.
bool Melee::HasStructureValue(int x, int y) const {
  return wallsA.At(x, y).value != 0 || wallsB.At(x, y).value != 0 || gates.At(x, y).value != 0 ||
         towersA.At(x, y).value != 0 || towersB.At(x, y).value != 0;
}
