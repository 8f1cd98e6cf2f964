/*
 * Loads the fatigue parameters and changes units' fatigue points for movement, work and combat.
 * The changes pass through AddFatigue, which applies the table's maximum and then tests ships for
 * damage. Movement enters through MarkUnitMoved and combat through AddActionFatigue or
 * AddTargetFatigue; all three share ApplyNightActivity for the work marks and the night points.
 * Read must refill the table before its limits match the current scenario.
 */
#include "kvb/src/rules/Fatigue.h"

#include <algorithm>
#include <string>

#include "common/addons/StartupValues.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/ScenarioDataFile.h"

Fatigue::Fatigue() : parameters_(std::make_unique<PdtTable>()) {
  pdtTable = parameters_.get();
}

// The header only forward-declares PdtTable, so the destructor is defined here, where the type is
// complete and unique_ptr can delete it.
Fatigue::~Fatigue() = default;

bool Fatigue::Read(CharString& errorText) {
  const bool baseRead = Replace::Read(errorText);
  // This resets the table object itself, not the unique_ptr, so the raw pointer stored by the
  // constructor stays valid. It follows the base read because it needs the nation count.
  parameters_->Reset(Nations().NationCount());
  if (pdtFileName.Length() == 0) return baseRead;
  // Called even after a failed base read, so the parameter file's errors reach errorText too.
  const bool ownRead = ReadParameterFile(errorText);
  return baseRead && ownRead;
}

PdtTable* Fatigue::GetPdtTable() const { return parameters_.get(); }

int Fatigue::FatigueLevel(const MapUnit& unit) {
  if (unit.fatigue < 300) return 0;
  return unit.fatigue < 600 ? 1 : 2;
}

bool Fatigue::ReadParameterFile(CharString& errorText) {
  ScenarioDataFile file("PDT", dataFolder, pdtFileName);
  if (!file.Open(errorText)) return false;
  std::string error;
  if (!parameters_->Read(file.Stream(), file.Path(), error)) {
    file.AppendReadFailure(errorText, error);
    return false;
  }
  return true;
}

namespace {

constexpr int kNightActivityFatigue = 50;
constexpr int kChargeFatigue = 15;
// The small scale's hexes are 40 length units across instead of 100.
constexpr int kSmallScaleFatigueFactor = 3;

// A ship's fatigue is its damage: half its threshold disorders it, three quarters routs it.
void CheckShipDamage(MapUnit& unit) {
  // With a factor of 1 the threshold is 1000: 500 to 749 points disorder the ship and 750 to 999
  // rout it.
  const double product = ShipCountFactor(*unit.item, unit.item->ShipCount()) * 1000.0;
  if (unit.fatigue >= static_cast<int>(product)) return;
  if (unit.fatigue >= static_cast<int>(0.75 * product)) {
    unit.Set(kRouted);
  } else if (unit.fatigue >= static_cast<int>(0.5 * product)) {
    unit.Set(kDisordered);
  }
}

}  // namespace

void Fatigue::AddFatigue(MapUnit& unit, int amount, bool markForCheck) const {
  if (!unit.Has(kUncrewed)) {
    const int maximum = parameters_->fatigue.maxFatigue;
    if (unit.fatigue < maximum) {
      unit.fatigue = std::min(maximum, unit.fatigue + amount);
    } else if (markForCheck) {
      unit.Set(kMoraleMarkA);
    }
  }
  if (unit.IsShip()) CheckShipDamage(unit);
}

bool Fatigue::IsNightRule(bool night) const { return night && ruleFlags.Has(OptionalRule::NightMovementFatigue); }

void Fatigue::ApplyNightActivity(MapUnit& unit, bool night) const {
  const bool nightRule = IsNightRule(night);
  if (unit.Has(kRepairing) || unit.Has(kBreastworks)) {
    unit.Clear(kRepairing);
    unit.Clear(kBreastworks);
    if (nightRule) AddFatigue(unit, -kNightActivityFatigue, false);
  }
  // The recovery mark limits the night points to one charge until it is cleared. A working unit at
  // 200 points that first becomes active at night drops to 150 above and returns to 200 here.
  if (!unit.Has(kRecoveryMark)) {
    unit.Set(kRecoveryMark);
    if (nightRule) AddFatigue(unit, kNightActivityFatigue, false);
  }
}

void Fatigue::MarkUnitMoved(MapUnit& unit, bool night) const {
  if (!unit.item || unit.item->Kind() != ItemKind::Unit) return;
  ApplyNightActivity(unit, night);
  if (unit.Has(kCharging)) AddFatigue(unit, kChargeFatigue, false);
}

int Fatigue::CombatFatigueAmount(int base) const {
  const double factor = parameters_->casualty.combatFatigue;
  // For base 10 and factor 4 the draw spans 0 up to 21, so the result runs from 20 to 40. A factor
  // below 2 can make the draw negative, which is why the base is kept as a floor.
  const double draw = RandomFraction(Draw::General) * ((factor - 2.0) * base + 1.0);
  const int amount = std::max(base, static_cast<int>(draw) + 2 * base);
  return scaleSwitch == 1 ? kSmallScaleFatigueFactor * amount : amount;
}

bool Fatigue::AddEngagementFatigue(MapUnit& unit, int amount) const {
  if (!IsCombatUnit(unit) && !unit.IsShip()) return false;
  AddFatigue(unit, amount, true);
  unit.Set(kLossMark);
  return true;
}

void Fatigue::AddActionFatigue(MapUnit& unit, int amount, bool night) const {
  if (AddEngagementFatigue(unit, amount)) ApplyNightActivity(unit, night);
}

void Fatigue::AddTargetFatigue(MapUnit& unit, int amount, bool night) const {
  // Other kinds of unit leave here with no fatigue and no marks.
  if (!AddEngagementFatigue(unit, amount)) return;
  unit.Set(kMoraleMarkA);
  if (!unit.IsShip()) ApplyNightActivity(unit, night);
}

void Fatigue::NightWorkFatigue(MapUnit& unit, bool night, bool start) const {
  if (IsNightRule(night)) AddFatigue(unit, start ? kNightActivityFatigue : -kNightActivityFatigue, false);
}
