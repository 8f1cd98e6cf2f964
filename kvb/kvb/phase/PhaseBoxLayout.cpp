/*
 * Chooses the phase box's cell from the phase, the phasing side and the turn mode.
 */
#include "kvb/kvb/phase/PhaseBoxLayout.h"

#include <algorithm>

#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/TurnState.h"

namespace {

constexpr int kDefensiveFireColumn = 2;

}  // namespace

PhaseBoxCell PhaseBoxCellOf(int phase, int phasingSide, OptionalRules rules) {
  const TurnMode mode = TurnModeOf(rules);
  const bool ownColumn = mode == TurnMode::Phases || (mode == TurnMode::TurnsWithMeleePhase && phase != kMovementPhase);
  PhaseBoxCell cell;
  cell.column = std::clamp(ownColumn ? phase + 1 : phase, 0, kPhaseBoxColumns - 1);
  const bool sideB = phasingSide == 1;
  // With separate phases, phase 1 gives column 2; there side 1 gets row 0 and side 0 row 1.
  cell.row = (cell.column == kDefensiveFireColumn) != sideB ? 1 : 0;
  return cell;
}
