/*
 * Answers what a map unit is by asking its item for kind, arm, gun or weapon, with a fixed answer
 * when the item is null. The finer tests are built on KindOf, ArmOf and IsGun, so they inherit
 * that null handling.
 */
#include "kvb/src/Units/state/UnitTraits.h"

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/tables/NationTable.h"

ItemKind KindOf(const MapUnit& unit) { return unit.item ? unit.item->Kind() : ItemKind::Level0; }
int ArmOf(const MapUnit& unit) { return unit.item ? unit.item->Arm() : kNoArm; }
bool IsCombatUnit(const MapUnit& unit) { return KindOf(unit) == ItemKind::Unit; }
bool IsGun(const MapUnit& unit) { return unit.item && unit.item->IsGun(); }
bool IsArtillery(const MapUnit& unit) { return IsCombatUnit(unit) && IsGun(unit); }
bool IsInfantry(const MapUnit& unit) { return ArmOf(unit) == kArmInfantry; }
bool IsCavalry(const MapUnit& unit) { return ArmOf(unit) == kArmCavalry; }
bool IsMountedCavalry(const MapUnit& unit) { return IsCavalry(unit) && unit.InTravelFormation(); }
// Not the plain opposite of IsMountedCavalry: a unit that is not cavalry is neither.
bool IsDismountedCavalry(const MapUnit& unit) { return IsCavalry(unit) && !unit.InTravelFormation(); }
bool IsSkirmishing(const MapUnit& unit) { return unit.Has(kSkirmish); }
bool IsLeaderOrWagon(const MapUnit& unit) { return unit.IsLeader() || unit.IsSupply(); }
bool HasWeaponLetter(const MapUnit& unit, char letter) {
  const WeaponRecord* weapon = unit.item ? unit.item->Weapon() : nullptr;
  return weapon && weapon->type == letter;
}
// Reads state bits alone, so a unit without an item can be in good order too.
bool IsInGoodOrder(const MapUnit& unit) { return !unit.Has(kDisordered) && !unit.Has(kRouted); }
int UnitSide(const MapUnit& unit) { return ItemSide(unit.item); }

int ItemSide(const Item* item) { return item ? Nations().NationSide(item->Nation()) : -1; }
