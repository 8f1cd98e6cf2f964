// Opening a scenario as a new game or a saved battle, and what either needs beside the
// file: the weather, command, the guns' supply, the damage tables of the loads and the
// forts.
#include <iostream>

#include "kvb/src/Scenario/Scenario.h"
#include "kvb/src/Units/oob/LoadDamageCurve.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

// The range step of the damage curves in metres, by map scale.
constexpr int kSmallScaleRangeStep = 40;
constexpr int kLargeScaleRangeStep = 100;

}  // namespace

// The turn state is reset even when the read then fails, and in that case the report and the lists
// stay untouched. The weather period has to be set before the archer stakes are placed, because
// that step reads it to tell whether the weather bars them.
bool Scenario::OpenScenario(std::istream& in, CharString& report, PhaseReportLists& lists) {
  ResetTurnState();
  if (!Forces::OpenScenario(in)) return false;
  weatherPeriod = OpeningWeatherPeriod();
  RecomputeCommand();
  ScaleSupplyByGuns();
  SetAsideScheduledGunSupply();
  RebuildDerivedTables();
  AppendOpeningReports(report, lists);
  RecomputeSpotting();
  ReleaseUnits(lists.changedHexes);
  report += PlaceArcherStakes(lists.changedHexes);
  return true;
}

// Weather, command and spotting are not worked out anew here, as they are for a new game; only the
// guns' supply count and the derived tables are. errorText is written on failure alone.
bool Scenario::ReadBattle(std::istream& in, CharString& errorText, bool upgrade) {
  ResetTurnState();
  if (!ReadScenarioKeepingGame(in, upgrade, true)) {
    errorText = readErrorText;
    return false;
  }
  RecountGunSupplySetAside();
  RebuildDerivedTables();
  return true;
}

// Counts the leading entries that have begun, which gives the current period numbered from 1, or 0
// before the first. With starts on days 1, 3 and 5 and the date on day 4 the result is 2. The loop
// stops at the first later start, so the list must be in date order.
int Scenario::OpeningWeatherPeriod() const {
  int period = 0;
  for (const WeatherPeriod& entry : GetPdtTable()->weather) {
    if (entry.start > turnState.date) break;
    ++period;
  }
  return period;
}

// The withdrawn list carries the units from the withdrawals step to the replacement of their
// leaders, so those two calls must keep this order.
void Scenario::AppendOpeningReports(CharString& report, PhaseReportLists& lists) {
  LinkedList<WithdrawnUnit> withdrawn;
  ArrivedReinforcementsText(report, lists.arrivals);
  ReleasedAndFixedText(report, lists.releasePositions, lists.changedHexes);
  WithdrawalsText(report, lists.withdrawalPositions, lists.changedHexes, withdrawn);
  ReplaceWithdrawnLeaders(report, lists.changedHexes, withdrawn);
}

void Scenario::RebuildDerivedTables() {
  if (engineVariant == kSiegeEngineVariant) BuildForts();
  RebuildDamageTables();
}

void Scenario::RebuildDamageTables() {
  // Emptying every curve first keeps a weapon skipped below from retaining the values of an
  // earlier scenario.
  for (auto* table : {softDamage.get(), hardDamage.get()}) {
    for (auto& slots : *table) {
      for (DamageCurve& curve : slots) curve.fill(0.0);
    }
  }
  const int rangeStep = scaleSwitch == 1 ? kSmallScaleRangeStep : kLargeScaleRangeStep;
  for (const auto* node = orderOfBattle->Weapons().Head(); node; node = node->next) {
    const WeaponRecord& weapon = node->value;
    // The weapon id indexes both tables directly but is checked against the soft one alone, so the
    // two must have the same size.
    if (weapon.id < 0 || weapon.id >= static_cast<int>(softDamage->size())) {
      std::cerr << "Weapon ID: " << weapon.id << " lies outside the damage tables; its loads do no damage\n";
      continue;
    }
    // The first empty slot ends the weapon's loads; a load behind a gap would get no curve.
    for (int slot = 0; slot < kWeaponLoadSlots && weapon.loads[slot]; ++slot) {
      BuildLoadDamageCurve(*weapon.loads[slot], rangeStep, (*softDamage)[weapon.id][slot],
                           (*hardDamage)[weapon.id][slot], std::cerr);
    }
  }
}
