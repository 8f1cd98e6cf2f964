/*
 * Checks for the end of a game turn before StepPhase moves the state on, so the final turn's
 * holders are recorded too.
 */
#include "tools/playturns/PhaseStepper.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/tables/PdtTable.h"

bool PhaseStepper::Step(CharString& report) {
  if (game_.turnState.EndsGameTurn(game_.GetPdtTable()->general.firstSide, TurnModeOf(game_.ruleFlags))) {
    game_.SetNations();
  }
  if (!game_.StepPhase()) return false;
  PhaseReportLists lists;
  game_.NextPhase(report, lists);
  return true;
}
