#include "kvb/src/Units/state/UnitTraits.h"

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/tables/NationTable.h"

namespace {

bool IsKind(const MapUnit& unit, ItemKind kind) { return unit.item && unit.item->Kind() == kind; }
bool IsArm(const MapUnit& unit, int arm) { return unit.item && unit.item->Arm() == arm; }

}  // namespace

bool IsCombatUnit(const MapUnit& unit) { return IsKind(unit, ItemKind::Unit); }
bool IsGun(const MapUnit& unit) { return unit.item && unit.item->IsGun(); }
bool IsInfantry(const MapUnit& unit) { return IsArm(unit, kArmInfantry); }
bool IsCavalry(const MapUnit& unit) { return IsArm(unit, kArmCavalry); }
bool IsMountedCavalry(const MapUnit& unit) { return IsCavalry(unit) && unit.InTravelFormation(); }
bool IsDismountedCavalry(const MapUnit& unit) { return IsCavalry(unit) && !unit.InTravelFormation(); }
bool IsSkirmishing(const MapUnit& unit) { return unit.Has(kSkirmish); }
bool IsInGoodOrder(const MapUnit& unit) { return !unit.Has(kDisordered) && !unit.Has(kRouted); }
int UnitSide(const MapUnit& unit) { return unit.item ? Nations().NationSide(unit.item->Nation()) : -1; }
