#include "tools/playturns/PhaseStepper.h"

#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/tables/PdtTable.h"

bool PhaseStepper::EndsGameTurn() const {
  const TurnState& turn = game_.turnState;
  const int lastPhase = TurnModeOf(game_.ruleFlags) == TurnMode::Turns ? 0 : 3;
  return turn.phase == lastPhase && turn.side == OtherSide(game_.GetPdtTable()->general.firstSide);
}

bool PhaseStepper::Step(CharString& report) {
  if (EndsGameTurn()) game_.SetNations();
  if (!game_.StepPhase()) return false;
  PhaseReportLists lists;
  game_.NextPhase(report, lists);
  return true;
}
