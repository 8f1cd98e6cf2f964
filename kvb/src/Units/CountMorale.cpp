/*
 * Rates a unit's morale in its hex and the best leader rating that reaches it. EffectiveMorale
 * sums modifiers, two of them behind optional rules, and looks at neighbouring hexes through
 * AreFlanksCovered. LeaderRatingInReach starts from the unit's own rating and lets
 * RaiseLeaderRating lift it hex by hex.
 */
#include <algorithm>
#include <cstdint>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// Optional rules read here.

// Organisations of kinds 0 to 2 are the higher echelons whose leaders reach next hexes.
bool IsHigherEchelon(const Item* organisation) {
  return organisation && static_cast<int>(organisation->Kind()) < static_cast<int>(ItemKind::Level3);
}

// The state penalties: ammunition, fire received and disorder.
int StatePenalty(const MapUnit& unit) {
  int penalty = 0;
  // Low and no ammunition together cost one point, not two.
  if (unit.Has(kLowAmmo) || unit.Has(kNoAmmo)) penalty += 1;
  if (unit.Has(kFiredUpon)) penalty += 2;
  if (unit.Has(kDisordered)) penalty += 1;
  if (unit.Has(kSkirmish)) penalty += 1;
  return penalty;
}

}  // namespace

int Count::EffectiveMorale(const MapUnit& unit, int x, int y, bool withRatingBonus) const {
  int morale = unit.Rating();
  if (withRatingBonus && unit.HasRatingBonus()) morale += GetPdtTable()->fireModifiers.fanaticism;
  if (HexHasLeaderOnLevel(x, y, unit.Has(kOnWall))) morale += 1;
  if (IsNight()) morale -= 2;
  morale -= FatigueLevel(unit);
  morale -= StatePenalty(unit);
  if (ruleFlags.Has(OptionalRule::FlankMoraleModifier) && AreFlanksCovered(unit, x, y)) morale += 1;
  if (ruleFlags.Has(OptionalRule::MixedOrganizationPenalty) && HexHasOtherFormationUnit(x, y, unit)) morale -= 1;
  // The floor comes last: a rating of 4 at night, with fatigue level 1 and fire received, is 4 - 2
  // - 1 - 2 and ends at 0.
  return std::max(morale, 0);
}

int Count::LeaderRatingInReach(const MapUnit& unit, int x, int y) const {
  int best = unit.Rating();
  RaiseLeaderRating(unit, x, y, false, best);
  // Night shuts out the neighbouring hexes and halves the rating, rounding up: 5 becomes 3.
  if (IsNight()) return std::max((best + 1) / 2, 1);
  const int owner = HexSide(x, y, 0);
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    HexCoor n;
    if (grid.Neighbor(d, x, y, n) && HexSide(n.x, n.y, 0) == owner) RaiseLeaderRating(unit, n.x, n.y, true, best);
  }
  return std::max(best, 1);
}

void Count::RaiseLeaderRating(const MapUnit& unit, int x, int y, bool higherEchelonsOnly, int& best) const {
  for (const MapUnit& leader : unitStacks.At(x, y)) {
    if (!leader.Commands(unit.item) && !leader.CommandsAncestorOf(unit.item)) continue;
    if (higherEchelonsOnly && !IsHigherEchelon(leader.Organization())) continue;
    const int rating = leader.Rating();
    if (best < rating) {
      best = rating;
    } else if (best == rating) {
      // A tie adds one, so stack order matters: starting from 4, leaders rated 4 then 5 give 6,
      // but 5 then 4 give 5.
      best = rating + 1;
    }
  }
}

bool Count::AreFlanksCovered(const MapUnit& unit, int x, int y) const {
  if (unit.Has(kSkirmish)) return false;
  const HexDirection facing = unit.FacingDirection();
  // The two directions lie on either side of the pair formed by the facing and the next direction,
  // and both must be covered.
  return IsFlankCovered(x, y, facing.Rotate(-1)) && IsFlankCovered(x, y, facing.Rotate(2));
}

bool Count::IsFlankCovered(int x, int y, HexDirection direction) const {
  HexCoor n;
  // The map edge gives no cover.
  if (!grid.Neighbor(direction, x, y, n)) return false;
  return HexSide(n.x, n.y, 0) == HexSide(x, y, 0) && !HexAllSkirmishers(n.x, n.y) && HexStrength(n.x, n.y, true) != 0;
}
