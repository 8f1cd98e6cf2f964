/*
 * Runs the fatigue recovery, disorder and rally steps over the map and changes the units in place.
 * The steps for the phasing side hand a small per-unit change to ChangeUnitsOfSide, which visits
 * the units and collects the hexes where one answered true. Marks on the units carry state between
 * steps: a step reads a mark, acts on it and clears it, and a rally leaves one for the later rout
 * checks. Morale and rally dice are reseeded from the situation and a running count, so the order
 * of visits affects the results.
 */
#include "kvb/src/rules/Rout.h"

#include <algorithm>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/StepReport.h"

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
  // With a rate of 2 the factor is 6, so a draw of 0.9 gives 5.4, cut to 5 points. An isolated
  // unit under siege would get 2 of these. A draw can also give 0, and the unit still counts as
  // checked.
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
  ChangeUnitsOfSide(side, changedHexes, [&](MapUnit& unit, int, int) {
    // Recovery must come first: it reads the recovery mark cleared below, and it should not take
    // off the siege and work fatigue added in this same pass. Only recovered points make the hex
    // count as changed.
    const bool changed = RecoverFatigue(unit, checked, recovered, siegeFatigue);
    if (siegeFatigue && unit.Has(kIsolated)) AddFatigue(unit, GetPdtTable()->siege.fatigue, true);
    if (IsAtWork(unit)) NightWorkFatigue(unit, night, true);
    unit.Clear(kRecoveryMark);
    return changed;
  });
  if (checked != 0) report += StepReportLine(recovered, "recovered all fatigue", checked);
  return report;
}

void Rout::ClearMarks(std::uint32_t marks) {
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      for (MapUnit& unit : unitStacks[x][y]) unit.state &= ~marks;
    }
  }
}

int Rout::RollMoraleDie(const MapUnit& unit, int x, int y, int ordinal) const {
  ReseedRandom(CombatSeed(unit, x, y, turnState.turn, turnState.phase, ordinal), Draw::Combat);
  return RollDie(6, Draw::Combat);
}

bool Rout::FireMoraleCheck(MapUnit& unit, int x, int y, int ordinal) {
  if (IsGun(unit)) return false;
  const int morale = EffectiveMorale(unit, x, y, true);
  // A morale of 4 holds on 1 to 4 and breaks on 5 or 6; with 6 or more the unit cannot fail.
  if (RollMoraleDie(unit, x, y, ordinal) <= morale) return false;
  DisorderUnit(unit, false);
  return true;
}

bool Rout::DisorderCheck(MapUnit& unit, int x, int y, int ordinal) { return FireMoraleCheck(unit, x, y, ordinal); }

CharString Rout::DisorderChecks(CharString& report, LinkedList<HexCoor>& changedHexes) {
  const int side = turnState.side;
  int checked = 0;
  int disordered = 0;
  ChangeUnitsOfSide(side, changedHexes, [&](MapUnit& unit, int x, int y) {
    if (!unit.Has(kMoraleMarkA)) return false;
    // The mark goes before the gun test, so guns lose it as well. The count rises only for units
    // that are not guns, which numbers the checks from 1 without gaps.
    unit.Clear(kMoraleMarkA);
    if (IsGun(unit) || !DisorderCheck(unit, x, y, ++checked)) return false;  // guns take no check
    ++disordered;
    return true;
  });
  if (checked != 0) report += StepReportLine(disordered, "disordered", checked);
  return report;
}

void Rout::DisorderChargedUnits(LinkedList<HexCoor>& changedHexes) {
  // These units belong to the side that is not phasing, so ChangeUnitsOfSide is not used with the
  // current side here. No die is rolled, and clearing the charge mark keeps a second call from
  // disordering them again.
  const int side = OtherSide(turnState.side);
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      if (HexSide(x, y, 0) != side) continue;
      bool changed = false;
      for (MapUnit& unit : unitStacks[x][y]) {
        if (!unit.Has(kCharging)) continue;
        DisorderUnit(unit, false);
        unit.Clear(kCharging);
        changed = true;
      }
      if (changed) changedHexes.Append(HexCoor(x, y));
    }
  }
}

bool Rout::RallyCheck(MapUnit& unit, int x, int y, int& checked, int& rallied) {
  if (!unit.Has(kRouted)) {
    if (!unit.Has(kFixed) || !IsInEnemyZoc(x, y, turnState.side)) return false;
    unit.Clear(kFixed);  // released: it may not stand fixed in an enemy zone of control
    return true;
  }
  ++checked;
  const int leadership = LeaderRatingInReach(unit, x, y);
  ReseedRandom(CombatSeed(unit, x, y, turnState.turn, turnState.phase, checked), Draw::Combat);
  // A skirmisher too far from its parent fails without a roll but has already been counted as
  // checked.
  if (unit.Has(kSkirmish) && !SkirmisherNearParent(unit, x, y)) return false;
  // The roll must be below the leadership: with 4, a 1, 2 or 3 rallies the unit, and with 1 or
  // less nothing does.
  if (RollDie(6, Draw::Combat) >= leadership) return false;
  RallyUnit(unit);
  // RoutCheck skips units with this mark, so a unit that has just rallied cannot rout again until
  // the marks are cleared.
  unit.Set(kMoraleMarkB);
  CaptureObjective(x, y);
  ++rallied;
  return true;
}

CharString Rout::RallyPhase(CharString& report, LinkedList<HexCoor>& changedHexes) {
  const int side = turnState.side;
  int checked = 0;
  int rallied = 0;
  ChangeUnitsOfSide(side, changedHexes,
                    [&](MapUnit& unit, int x, int y) { return RallyCheck(unit, x, y, checked, rallied); });
  if (checked != 0) report += StepReportLine(rallied, "rallied", checked);
  return report;
}
