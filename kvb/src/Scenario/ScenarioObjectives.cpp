// Objective points and victory: who held the objectives, turn by turn, and what the first
// side's losses and objectives make of the scenario.
#include <cstddef>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "kvb/src/Scenario/Scenario.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// A capture objective counts once taken, when its value has turned negative: its worth
// goes to the side holding it and against the other.
int CapturePoints(int value, bool heldBySide) {
  if (value >= 0) return 0;
  return heldBySide ? -value : value;
}

// The side that held the objective at the end of the turn (1-based); -1 when not recorded.
int SideAtTurn(const Objective& objective, int turn) {
  if (turn < 1 || turn > static_cast<int>(objective.holderByTurn.size())) return -1;
  return Nations().NationSide(objective.holderByTurn[static_cast<std::size_t>(turn - 1)]);
}

}  // namespace

int Scenario::ObjectivePoints() const {
  FWN_TRACE_FUNCTION(TraceDepth::Detail);
  const int side = GetPdtTable()->general.firstSide;
  const int other = OtherSide(side);
  if (other < 0) return 0;
  int points = 0;
  for (int x = 0; x < objectives.Width(); ++x) {
    for (int y = 0; y < objectives.Height(); ++y) {
      points += HexObjectivePoints(objectives.At(x, y), side, other, turnState.turn);
    }
  }
  return points;
}

int Scenario::HexObjectivePoints(const Objective& objective, int side, int other, int turn) const {
  const int holderSide = Nations().NationSide(objective.holder);
  if (holderSide < 0) return 0;
  const bool held = holderSide == side;
  if (IsInteger(objective.valueText.c_str())) {
    const int value = objective.value[static_cast<std::size_t>(side)];
    switch (objective.kind) {
      case kExitObjective:
        return held ? value : -value;
      case kCaptureObjective:
        return CapturePoints(value, held);
      default:
        return held ? value : 0;
    }
  }
  if (objective.valueMode == kValuePerSide) {
    const int ownValue = objective.value[static_cast<std::size_t>(side)];
    const int otherValue = objective.value[static_cast<std::size_t>(other)];
    if (ownValue <= 0 && otherValue <= 0 && !(ownValue == 0 && otherValue == 0)) return 0;
    int points = 0;
    for (int k = 1; k <= turn; ++k) {
      const int sideAtTurn = SideAtTurn(objective, k);
      if (sideAtTurn == side) points += objective.Value(k, side);
      if (sideAtTurn == other) points -= objective.Value(k, other);
    }
    return points;
  }
  if (objective.valueMode == kValueForBoth && objective.perTurn) {
    const int value = objective.Value(turn, side);
    if (objective.kind == kCaptureObjective) return CapturePoints(value, held);
    return held ? value : 0;
  }
  return 0;
}

void Scenario::SetNations() {
  FWN_TRACE_FUNCTION(TraceDepth::Detail);
  const int index = turnState.turn - 1;
  for (int x = 0; x < objectives.Width(); ++x) {
    for (int y = 0; y < objectives.Height(); ++y) {
      // The table is opened for change only where a holder is recorded anew.
      const Objective& objective = objectives.At(x, y);
      if (objective.holder == -1 || index < 0 || index >= static_cast<int>(objective.holderByTurn.size())) continue;
      if (objective.holderByTurn[static_cast<std::size_t>(index)] == objective.holder) continue;
      objectives.Update(x, y,
                        [index](Objective& held) { held.holderByTurn[static_cast<std::size_t>(index)] = held.holder; });
    }
  }
}

std::optional<VictoryOutcome> Scenario::Victory() const {
  const int side = GetPdtTable()->general.firstSide;
  const int other = OtherSide(side);
  if (other < 0) return std::nullopt;
  const SideLossReport losses = GetLossTotals();
  VictoryOutcome outcome;
  outcome.side = side;
  outcome.total = losses.PointSum(other) - losses.PointSum(side) + ObjectivePoints();
  outcome.level = VictoryLevelOf(outcome.total, victoryThresholds);
  return outcome;
}
