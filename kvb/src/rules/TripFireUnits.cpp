/*
 * Settles who fires and who is hit once the firer and target hexes of an opportunity fire are set.
 * ChooseFiringUnit draws one able unit from the firer hex; PrepareFire then picks its target,
 * updates what both sides have spotted, turns the firer and fills the current firing and target
 * fields. When either choice fails, firerHex goes back to its default and the answer is false.
 */
#include "common/addons/RandomTieBreaker.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/TripFire.h"

namespace {

// The level of a hex that the other side has spotted close up.
constexpr int kSpottedLevel = 1;

}  // namespace

bool TripFire::ChooseFiringUnit() {
  RandomTieBreaker ties(&TieBreakRandom());
  firerPosition = 0;
  int position = 0;
  for (const MapUnit& unit : unitStacks[firerHex.x][firerHex.y]) {
    ++position;
    // The eligibility test comes first, so a unit that cannot fire never enters the draw.
    if (CanUnitTripFire(unit, firerHex, targetHex) && ties.TakeTie()) firerPosition = position;
  }
  if (firerPosition == 0) {
    firerHex = HexCoor();
    return false;
  }
  return PrepareFire();
}

bool TripFire::PrepareFire() {
  const MapUnit& firing = unitStacks[firerHex.x][firerHex.y].At(firerPosition)->value;
  targetPosition = ChooseTargetUnit(firing, firerHex, targetHex);
  if (targetPosition == 0) {
    firerHex = HexCoor();
    return false;
  }
  if (HasLineOfSight(firerHex.x, firerHex.y, targetHex.x, targetHex.y)) {
    const auto spot = [](int& level) { level = kSpottedLevel; };
    const int targetSide = HexSide(targetHex.x, targetHex.y, 0);
    const int firingSide = HexSide(firerHex.x, firerHex.y, firing.Has(kOnWall) ? 1 : 0);
    if (targetSide == 0 || targetSide == 1) spotted[targetSide].Update(firerHex.x, firerHex.y, spot);
    if (firingSide == 0 || firingSide == 1) spotted[firingSide].Update(targetHex.x, targetHex.y, spot);
  }
  TurnToFaceTarget(&firerPosition, 1, firerHex.x, firerHex.y, targetHex.x, targetHex.y);
  // The turn was given firerPosition by pointer, so the unit is looked up again instead of reusing
  // the earlier reference.
  currentFiringUnit = unitStacks[firerHex.x][firerHex.y].At(firerPosition)->value;
  currentFiringHex = firerHex;
  // targetPosition skips leaders while firerPosition counts them: in a stack of leader, A, B, unit
  // B is target number 2 but position 3.
  currentTargetUnit = NthNonLeader(targetHex.x, targetHex.y, targetPosition)->value;
  currentTargetHex = targetHex;
  return true;
}

int TripFire::ChooseTargetUnit(const MapUnit& unit, HexCoor firer, HexCoor target) {
  // The first pass with a result wins, even if a later pass holds a target with a higher loss.
  for (const TargetPass pass : {TargetPass::AttackersOnly, TargetPass::FormedOnly, TargetPass::Any}) {
    if (const int number = BestTargetInPass(unit, firer, target, pass); number != 0) return number;
  }
  return 0;
}

bool TripFire::IsInPass(const MapUnit& unit, TargetPass pass) {
  switch (pass) {
    case TargetPass::AttackersOnly:
      return (unit.Has(kCharging) || unit.Has(kCommittedToAttack)) && !unit.Has(kSkirmish);
    case TargetPass::FormedOnly:
      return IsInGoodOrder(unit);
    case TargetPass::Any:
      return true;
  }
  return false;
}

int TripFire::BestTargetInPass(const MapUnit& unit, HexCoor firer, HexCoor target, TargetPass pass) {
  const int distance = HexDistance(firer.x, firer.y, target.x, target.y);
  // Only the depth of the stack that faces the firer is exposed to the fire.
  const int exposed = LastFiringUnitIndex(firer.x, firer.y, target.x, target.y);
  // The firer's block count is the floor: at 3, a loss of 2 is ignored, 3 may win a tie, and 5
  // replaces either. If no candidate reaches it, the answer stays 0.
  int best = FireBlockCount(unit);
  RandomTieBreaker ties(&TieBreakRandom());
  int chosen = 0;
  int number = 0;
  int position = 0;
  for (const MapUnit& candidate : unitStacks[target.x][target.y]) {
    ++position;
    if (!candidate.IsLeader()) ++number;
    if (!candidate.IsLeader() && candidate.item && !candidate.IsSupply() && IsInPass(candidate, pass)) {
      const int loss = MidpointLoss(unit, candidate, distance, firer, target);
      if (loss > best) {
        best = loss;
        chosen = number;
        ties.NewBest();
      } else if (loss == best && ties.TakeTie()) {
        chosen = number;
      }
    }
    // Tested after the unit is weighed, so the one at the exposed depth still counts.
    if (position == exposed) break;
  }
  return chosen;
}
