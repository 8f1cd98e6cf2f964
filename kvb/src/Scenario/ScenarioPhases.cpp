// The phase sequence: the turn state moves on to the next phase, then the steps that start
// the phase run in their fixed order, each appending its report and the hexes it changed.
#include "kvb/src/Scenario/Scenario.h"

#include <algorithm>

#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// The weather chances are percentages.
constexpr int kWeatherDie = 100;

}  // namespace

bool Scenario::StepPhase() {
  stackCursor = HexCoor();
  const PdtTable& table = *GetPdtTable();
  const int minutesPerTurn = IsDaylight() ? table.time.dayTurnMinutes : table.time.nightTurnMinutes;
  return Units::NextPhase(table.general.firstSide, minutesPerTurn);
}

CharString Scenario::AdvancePhase(CharString& report, PhaseReportLists& lists) {
  // The units of the turn's scheduled withdrawals; their leaders' posts are filled below.
  LinkedList<WithdrawnUnit> withdrawn;
  TurnStartReport(report, lists.arrivals, lists.releasePositions, lists.withdrawalPositions, lists.changedHexes,
                  withdrawn);
  switch (turnState.phase) {
    case kOffensiveFirePhase:
      DisorderChecks(report, lists.changedHexes);
      return report;
    case kMovementPhase:
      StartPlayerTurn(report, lists, withdrawn);
      [[fallthrough]];
    case kDefensiveFirePhase:
      UpdateSpotting(lists.changedHexes);
      ReleaseUnits(lists.changedHexes);
      return report;
    default:
      return report;
  }
}

void Scenario::StartPlayerTurn(CharString& report, PhaseReportLists& lists, LinkedList<WithdrawnUnit>& withdrawn) {
  LinkedList<HexCoor>& changed = lists.changedHexes;
  if (turnState.side == GetPdtTable()->general.firstSide) AdvanceWeather();
  ClearMelee();
  DisorderChargedUnits(changed);
  if (ruleFlags.Has(OptionalRule::IsolationRules)) IsolationPhase(report, turnState.side, changed);
  CommandPhase(report, changed);
  RallyPhase(report, changed);
  FatigueRecoveryPhase(report, changed, SiegeFatigueApplies());
  RoutPhase(report, changed);
  ResupplyPhase(report, changed);
  ReplaceLeaders(report, changed, -1);
  ReplaceWithdrawnLeaders(report, changed, withdrawn);
  for (auto work : {&Scenario::BuildBreastworks, &Scenario::PlaceArcherStakes, &Scenario::RemoveUnmannedLadders,
                    &Scenario::RepairWorks, &Scenario::SapperDamage, &Scenario::SetUpArtillery,
                    &Scenario::RecrewGuns}) {
    report += (this->*work)(changed);
  }
  RoutMovement(changed, lists.passedHexes);
}

bool Scenario::SiegeFatigueApplies() const {
  const PdtTable& table = *GetPdtTable();
  return ruleFlags.Has(OptionalRule::IsolationRules) && table.IsSiegeScenario() &&
         turnState.turn >= table.siege.fatigueStartTurn;
}

void Scenario::AdvanceWeather() {
  // Periods are numbered from 1, as the table's weather queries take them; 0 is none, and
  // so is a negative period a damaged battle file may carry. A period past the list, from
  // such a file too, leaves none to draw.
  const PdtTable& table = *GetPdtTable();
  const int periods = static_cast<int>(table.weather.size());
  for (int period = std::clamp(weatherPeriod, 0, periods) + 1; period <= periods; ++period) {
    // Every later period rolls, begun or not, so the draws do not hang on the clock.
    const int roll = RollDie(kWeatherDie, Draw::General);
    if (table.WeatherStart(period) <= turnState.date && roll <= table.WeatherChance(period)) weatherPeriod = period;
  }
}

void Scenario::ResetTurnState() {
  // Called once the game has been replaced from outside (a battle read, a replay, a
  // network resynchronisation): the game itself is kept, only what the player had under
  // way is dropped.
  stackCursor = HexCoor();
  ClearMelee();
}
