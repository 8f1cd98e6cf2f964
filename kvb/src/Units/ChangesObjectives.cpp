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
  Objective& objective = objectives[x][y];
  const bool heldByOtherSide = Nations().NationSide(objective.holder) != HexSide(x, y, 0);
  if (!heldByOtherSide) return;
  if (objective.kind == kPointObjective && objective.value[0] >= 0 && objective.holder != kNoNation) {
    objective.holder = taker;
  } else if (objective.kind == kCaptureObjective) {
    // A capture objective valued by turn counts the value of the turn it is taken in.
    const int value = objective.perTurn ? objective.Value(turnState.turn) : objective.value[0];
    if (value < 0) return;  // taken before
    objective.holder = taker;
    objective.value = {-value, -value};
    objective.valueText = std::to_string(-value);
    objective.perTurn = false;
  }
}
