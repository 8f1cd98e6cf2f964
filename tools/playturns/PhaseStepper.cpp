#include "tools/playturns/PhaseStepper.h"

#include "kvb/src/Ai/Control.h"

bool PhaseStepper::Step(CharString& report) {
  if (!game_.StepPhase()) return false;
  PhaseReportLists lists;
  game_.NextPhase(report, lists);
  return true;
}
