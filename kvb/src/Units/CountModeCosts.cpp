/*
 * Prices changes of facing, mode, march and formation from the parameter tables and movement
 * allowances. Weather scaling comes last, after the integer divisions. BaseMovement and
 * MarchBaseCost return unscaled figures on which the other methods build, and the ship costs for
 * turning are not scaled at all.
 */
#include <algorithm>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

// The arm's column of a per-arm cost row: both gun arms read the artillery value.
int ArmCost(const ArmCosts& costs, int arm) {
  if (arm == kArmCavalry) return costs.cavalry;
  if (arm == kArmArtillery || arm == kArmSecondArtillery) return costs.artillery;
  return costs.infantry;
}

}  // namespace

int Count::AboutFaceCost(const MapUnit& unit) const {
  if (IsCombatUnit(unit)) return ScaleByWeather(ArmCost(GetPdtTable()->aboutFace, unit.item->Arm()));
  return unit.IsShip() ? 1 : 0;
}

int Count::FacingChangeCost(const MapUnit& unit) const {
  if (IsCombatUnit(unit)) return ScaleByWeather(ArmCost(GetPdtTable()->changeFacing, unit.item->Arm()));
  if (unit.IsShip()) return std::max(GetPdtTable()->MovementAllowance(unit, false) / 3, 1);
  return 0;
}

int Count::ModeChangeCost(const MapUnit& unit) const {
  return unit.item ? ScaleByWeather(unit.item->MovementAllowance() / 2) : 0;
}

int Count::MarchBaseCost(const MapUnit& unit) const { return GetPdtTable()->MovementAllowance(unit, false) / 3; }

int Count::MarchChangeCost(const MapUnit& unit) const { return ScaleByWeather(MarchBaseCost(unit)); }

// Going into extended line costs the whole allowance and leaving it half: 12 against 6, before
// weather.
int Count::ExtendedLineChangeCost(const MapUnit& unit) const {
  const int allowance = GetPdtTable()->MovementAllowance(unit, false);
  return ScaleByWeather(unit.Has(kExtendedLine) ? allowance / 2 : allowance);
}

// The block state is tested first, so cavalry in block keeps its full allowance even in travel
// formation. Otherwise an allowance of 16 drops to 8 there, and FormationChangeCost halves that to
// 4.
int Count::BaseMovement(const MapUnit& unit) const {
  if (!unit.item) return 0;
  const int itemAllowance = unit.item->MovementAllowance();
  if (unit.Has(kBlock)) return itemAllowance;
  if (IsCavalry(unit)) {
    return unit.InTravelFormation() ? itemAllowance / 2 : itemAllowance;
  }
  return GetPdtTable()->MovementAllowance(unit, false);
}

int Count::FormationChangeCost(const MapUnit& unit) const { return ScaleByWeather(BaseMovement(unit) / 2); }
