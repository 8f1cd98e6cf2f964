#include "kvb/src/Units/Changes.h"

#include <string>

#include "common/addons/StartupValues.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/OptionalRules.h"
#include "kvb/src/Units/state/UnitTraits.h"

bool Changes::HexCanTakeObjective(int x, int y) const {
  const bool detachedMayNotTake = ruleFlags.Has(OptionalRule::NoDetachedMelee);
  for (const MapUnit& unit : unitStacks.At(x, y)) {
    // In the titles whose first switch is on, cavalry takes objectives in any state.
    if (titleSwitches.detachedMeleeInfantryOnly && IsCavalry(unit)) return true;
    if (unit.IsLeader() || unit.IsSupply() || unit.Has(kRouted)) continue;
    if (detachedMayNotTake && unit.Has(kDetached)) continue;
    if (unit.Has(kOnWall) && !IsStandingWallOrTower(x, y)) continue;
    return true;
  }
  return false;
}

void Changes::CaptureObjective(int x, int y) {
  if (!HexCanTakeObjective(x, y)) return;
  const int taker = IsGateStanding(x, y) ? NationOnLevel(x, y, 0) : HexNation(x, y);
  // A hex held only by uncrewed guns has no taker; the objective keeps its holder.
  if (taker == kNoNation) return;
  // The table is opened for change only when the objective changes hands.
  const Objective& held = objectives.At(x, y);
  const bool heldByOtherSide = Nations().NationSide(held.holder) != HexSide(x, y, 0);
  if (!heldByOtherSide) return;
  if (held.kind == kPointObjective && held.value[0] >= 0 && held.holder != kNoNation) {
    objectives.Update(x, y, [taker](Objective& objective) { objective.holder = taker; });
  } else if (held.kind == kCaptureObjective) {
    // A capture objective valued by turn counts the value of the turn it is taken in.
    const int value = held.perTurn ? held.Value(turnState.turn) : held.value[0];
    if (value < 0) return;  // taken before
    objectives.Update(x, y, [taker, value](Objective& objective) {
      objective.holder = taker;
      objective.value = {-value, -value};
      objective.valueText = std::to_string(-value);
      objective.perTurn = false;
    });
  }
}
