#include "kvb/src/rules/Rout.h"

#include <algorithm>
#include <string>

#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

// Repairs, breastworks and archer stakes.
bool IsAtWork(const MapUnit& unit) {
  return unit.Has(kRepairing) || unit.Has(kBreastworks) || unit.Has(kStakesPlaced);
}

}  // namespace

Rout::Rout() = default;

Rout::~Rout() = default;

bool Rout::RecoverFatigue(MapUnit& unit, int& checked, int& recovered, bool siegeFatigue) const {
  if (unit.fatigue == 0 || unit.Has(kRouted) || unit.Has(kUncrewed) || unit.Has(kRecoveryMark) || IsAtWork(unit)) {
    return false;
  }
  ++checked;
  const FatigueParameters& rates = GetPdtTable()->fatigue;
  const int rate = IsNight() ? rates.nightRecovery : rates.dayRecovery;
  int points = static_cast<int>(RandomFraction(Draw::General) * 2 * (rate + 1));
  if (siegeFatigue && unit.Has(kIsolated)) points /= 2;
  unit.fatigue = std::max(0, unit.fatigue - points);
  if (unit.fatigue == 0) ++recovered;
  return points != 0;
}

CharString Rout::FatigueRecoveryPhase(CharString& report, LinkedList<HexCoor>& changedHexes, bool siegeFatigue) {
  const int side = turnState.side;
  const bool night = IsNight();
  int checked = 0;
  int recovered = 0;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (!HasSideUnits(x, y, side)) continue;
      bool changed = false;
      for (UnitNode* node = unitStacks[x][y].Head(); node; node = node->next) {
        MapUnit& unit = node->value;
        if (UnitSide(unit) != side) continue;
        changed = RecoverFatigue(unit, checked, recovered, siegeFatigue) || changed;
        if (siegeFatigue && unit.Has(kIsolated)) AddFatigue(unit, GetPdtTable()->siege.fatigue, true);
        if (IsAtWork(unit)) NightWorkFatigue(unit, night, true);
        unit.Clear(kRecoveryMark);
      }
      if (changed) changedHexes.Append(HexCoor(x, y));
    }
  }
  report += ("***** " + std::to_string(recovered) + " units recovered all fatigue out of " + std::to_string(checked) +
             " units checked *****\n")
                .c_str();
  return report;
}
