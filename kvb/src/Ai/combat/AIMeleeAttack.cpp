// The computer's charge and melee attack from the scan hex toward one neighbour: the
// rules' checks, the strengths, the predicted level it accepts and the description.
#include "kvb/src/Ai/combat/AIMelee.h"

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/support/EngineHelpers.h"

namespace {

// The level a prediction starts from: the one it reports when it refuses.
constexpr int kRefusedLevel = -4;
// A charge still goes in when the defender's advantage is slight.
constexpr int kChargeThreshold = -1;

}  // namespace

// The charge draws only on units in scanHex, while TryMeleeAttack can also gather attackers from
// the other hexes around the target. Once HexChargeStrength has walked the stack, a refusal must
// go through ClearMelee, since units may already have been added.
bool AIMelee::TryCharge(const Item* organization, HexDirection direction, bool meleePhaseCheck) {
  if (!grid.Neighbor(direction, scanHex.x, scanHex.y, meleeTarget)) {
    meleeTarget = HexCoor();
    return false;
  }
  const HexCoor target = meleeTarget;
  // The side test stands first so that no melee is begun against a hex the other side does not
  // hold.
  if (HexSide(target.x, target.y, 0) != OtherSide(turnState.side) ||
      !DoBeginMelee(target.x, target.y, meleePhaseCheck)) {
    return false;
  }
  // The rules weigh each attacker against the defenders counted.
  Recount();
  if (HexChargeStrength(scanHex, organization) == 0) {
    ClearMelee();
    return false;
  }
  meleeText = "Charge attack\n";
  const int defence = DefendingStrength(target);
  int level = kRefusedLevel;
  meleeText += PredictMelee(level);
  // With no defenders counted the charge goes in whatever the level. Otherwise a level of -1 still
  // passes and -2 is refused.
  if (defence != 0 && level < kChargeThreshold) {
    ClearMelee();
    return false;
  }
  meleeText += "\nagainst target" + HexLocationText(target.x, target.y);
  return true;
}

// The order of steps matters: AttackingStrength adds the attackers before CanResolveMelee is asked
// about them, and it sets melee.wallLevel, by which DefendingStrength picks the defenders it
// counts.
bool AIMelee::TryMeleeAttack(const Item* organization, HexDirection direction, bool meleePhaseCheck) {
  const HexCoor hex = scanHex;
  if (!grid.Neighbor(direction, hex.x, hex.y, meleeTarget)) {
    meleeTarget = HexCoor();
    return false;
  }
  const HexCoor target = meleeTarget;
  const bool engine = HexHasWeaponTypeN(hex.x, hex.y);
  const bool wall = IsBreachedWallOrTower(hex.x, hex.y);
  // A hex with an engine skips the side test, so its target need not be held by the other side.
  // From a breached wall or tower the target's side is asked for with 1 instead of 0.
  if (!engine && HexSide(target.x, target.y, wall ? 1 : 0) != OtherSide(turnState.side)) return false;
  // The same obstruction test as the rules' charge check: hexsides count, forests do not.
  const bool obstructed = IsObstructedStep(hex.x, hex.y, target.x, target.y, false, true);
  const bool defend = OnDefendOrder(organization);
  bool taken = false;
  const int fort = FortIndex(hex.x, hex.y, taken);
  const bool held = IsFortHeldBy(fort, turnState.side);
  // These limits bind only a defend order at fort index 0. They come before DoBeginMelee, so a
  // refusal here has no melee to undo.
  if (defend && fort == 0 &&
      (obstructed || IsUnsupportedContact(hex, target) || FortSideFacesTarget(hex, target))) {
    return false;
  }
  // Breastworks on the hexside toward the target rule the attack out before any melee is begun.
  if (Breastworks(hex.x, hex.y).Contains(direction) || !DoBeginMelee(target.x, target.y, meleePhaseCheck) ||
      (IsBreachedTower(target.x, target.y) && HasTowerAccessNeighbor(hex.x, hex.y))) {
    return false;
  }
  Recount();
  meleeText = "Melee attack\n";
  const int attack = AttackingStrength(organization);
  const CharString refusal = CanResolveMelee();
  if (refusal.Length() > 0) {
    // The next melee begun replaces this definition.
    meleeText += refusal;
    return false;
  }
  // Zero means that no strength was accepted, that the hexes were held back, or that a force of
  // skirmishers alone exceeded its limit.
  if (attack == 0) {
    ClearMelee();
    return false;
  }
  const int threshold = AcceptanceThreshold(target, wall, held, defend);
  const int defence = DefendingStrength(target);
  int level = kRefusedLevel;
  meleeText += PredictMelee(level);
  // An engine attacks at any predicted level, and so does anyone when no defender was counted. The
  // rest need at least the threshold: at 0, a level of 0 passes and -1 does not.
  if (defence != 0 && !engine && level < threshold) {
    ClearMelee();
    return false;
  }
  meleeText += "\nagainst target" + HexLocationText(target.x, target.y);
  return true;
}

// Gives the lowest predicted level TryMeleeAttack accepts; a lower result makes the computer
// bolder. The adjustments add up to between -3 and 4. For example, ranged troops all in open
// order, on a defend order against a target all in open order and without artillery, need 0 + 2 +
// 2 = 4 when nothing lowers it.
int AIMelee::AcceptanceThreshold(HexCoor target, bool wall, bool held, bool defendOrder) const {
  const HexCoor hex = scanHex;
  const bool unranged = HexHasOnlyUnrangedUnits(hex.x, hex.y);
  const bool artillery = HexHasArtilleryOfSide(target.x, target.y, OtherSide(turnState.side), false);
  int threshold = 0;
  // Several of these reasons together still give only -1, because the value is set and not
  // subtracted.
  if (unranged && (HexHasEngagedUnit(hex.x, hex.y, nullptr) || artillery || held || HasSiegeTower(hex.x, hex.y) ||
                   HasLadder(hex.x, hex.y))) {
    threshold = -1;
  }
  if (!wall) {
    if (HexHasIsolatedUnit(hex)) threshold -= 1;
  } else if (held) {
    // From a wall of a held fort, enemy artillery gives no further reduction, as that branch is
    // reached only when the fort is not held. Unranged troops here can get to -1 - 2 = -3.
    const bool outnumbered = HexArmStrength(hex.x, hex.y, false) < HexArmStrength(target.x, target.y, false);
    if (outnumbered && Forces::IsBreachedFortHex(target.x, target.y) && !HexHasDisorderedUnit(target)) threshold -= 2;
  } else if (artillery) {
    threshold -= 1;
  }
  // Troops in open order fare badly in melee: they go in only at better odds.
  if (!unranged && HexAllInOpenOrder(hex.x, hex.y) && !artillery) threshold += 2;
  if (defendOrder && HexAllInOpenOrder(target.x, target.y)) threshold += 2;
  return threshold;
}

// True when the attacking hex has friends beside it but none of them, nor any other friendly hex,
// touches the target: the attack would leave the line alone.
bool AIMelee::IsUnsupportedContact(HexCoor hex, HexCoor target) const {
  if (CombatUnitsAreAllGuns(target.x, target.y) || IsBreachedWallOrTower(hex.x, hex.y) ||
      Forces::IsBreachedFortHex(target.x, target.y)) {
    return false;
  }
  const int side = turnState.side;
  const auto heldBySide = [&](HexCoor neighbor) { return HexSide(neighbor.x, neighbor.y, 0) == side; };
  bool friendsBeside = false;
  for (const HexCoor neighbor : grid.Neighbors(hex.x, hex.y)) friendsBeside = friendsBeside || heldBySide(neighbor);
  // A hex without friendly neighbours has no line to leave, so it is not held back.
  if (!friendsBeside) return false;
  for (const HexCoor neighbor : grid.Neighbors(target.x, target.y)) {
    // The attacking hex always borders the target itself and must not count as its own support.
    if (neighbor != hex && heldBySide(neighbor)) return false;
  }
  return true;
}

// DirectionsToward can fill in two directions, and a fort hexside in either one is enough.
bool AIMelee::FortSideFacesTarget(HexCoor hex, HexCoor target) const {
  if (!target.IsSet()) return false;
  HexDirection first = HexDirection::None;
  HexDirection second = HexDirection::None;
  DirectionsToward(hex.x, hex.y, target.x, target.y, first, second);
  const DirectionSet fortSides = grid.HexsideFeatures(hex.x, hex.y, HexsideFeature::Fort);
  return fortSides.Contains(first) || fortSides.Contains(second);
}

bool AIMelee::HexHasDisorderedUnit(HexCoor hex) const {
  for (const MapUnit& unit : unitStacks.At(hex.x, hex.y)) {
    if (!unit.IsLeader() && unit.Has(kDisordered)) return true;
  }
  return false;
}

// Leaders count here, unlike in HexHasDisorderedUnit.
bool AIMelee::HexHasIsolatedUnit(HexCoor hex) const {
  for (const MapUnit& unit : unitStacks.At(hex.x, hex.y)) {
    if (unit.Has(kIsolated)) return true;
  }
  return false;
}
