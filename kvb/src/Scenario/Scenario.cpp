#include "kvb/src/Scenario/Scenario.h"

#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"

Scenario::Scenario() = default;

Scenario::~Scenario() = default;

CharString Scenario::AdvancePhase(CharString& report, PhaseReportLists& lists) {
  LinkedList<WithdrawnUnit> withdrawn;
  TurnStartReport(report, lists.arrivals, lists.releasePositions, lists.withdrawalPositions, lists.changedHexes,
                  withdrawn);
  const int phase = turnState.phase;
  if (phase == kMovementPhase) ClearMelee();
  if (phase == kMovementPhase || phase == kDefensiveFirePhase) ReleaseUnits(lists.changedHexes);
  return report;
}
