/*
 * Chooses the display words for items, arms, levels and sides, and the ship damage factor.
 * UnitTypeName picks a helper by arm, and each helper tests the more particular traits first, so
 * the order of the tests decides the word when several apply. Some words also depend on the global
 * engineVariant, so the same item can be named differently under another title.
 */
#include "kvb/src/Units/oob/ItemNames.h"

#include <array>
#include <cstddef>

#include "common/addons/StartupValues.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/oob/WeaponRecord.h"

namespace {

constexpr int kMostShipsInFactor = 9;

const char* OneOrMany(int count, const char* one, const char* many) {
  // Zero takes the plural, as in "0 Men".
  return count == 1 ? one : many;
}

// The last words of the sub-type, for units that nothing more particular described.
const char* GeneralTypeName(const Item& item) {
  if (item.IsCivilian()) return "Civilians";
  if (item.IsIrregular()) return "Restricted";
  if (item.IsGuard()) return "Guard";
  return "";
}

const char* CavalryTypeName(const Item& item) {
  // Dragoons are named before the weight is looked at, so a dragoon that is not light is still
  // "Dragoon".
  if (item.IsDragoon()) return "Dragoon";
  if (!item.IsLight()) return "Heavy";
  if (item.IsIrregular()) return "Irregular";
  // The weapon is not null here, because UnitTypeName returns early for an item without one.
  if (item.Weapon()->type == 'L') return "Lancer";
  return GeneralTypeName(item);
}

const char* GunTypeName(const Item& item) {
  if (item.Arm() == kArmSecondArtillery) return NamesHorseArtillery(engineVariant) ? "Horse" : "Light";
  if (!item.IsLight()) return "Heavy";
  // Where the second artillery arm is called "Light", light guns of the first are called "Field",
  // so the two stay distinct.
  return NamesHorseArtillery(engineVariant) ? "Light" : "Field";
}

const char* FootTypeName(const Item& item) {
  if (item.IsEngineer()) return EngineerWord(engineVariant);
  if (item.IsLight()) return "Light";
  return GeneralTypeName(item);
}

}  // namespace

double ShipCountFactor(const Item& item, int count) {
  if (!item.IsShip() || count < 1 || count > kMostShipsInFactor) return 0.0;
  // Three vessels give 0.4 + 0.0625 * 2 = 0.525, and nine give 0.9.
  return 0.4 + 0.0625 * (count - 1);
}

const char* ItemCountNoun(const Item& item, int count) {
  // Supply is settled by kind first; after that, everything that is not a gun is counted in men.
  if (item.Kind() == ItemKind::Supply) return OneOrMany(count, "Supply", "Supplies");
  if (!item.IsGun()) return OneOrMany(count, "Man", "Men");
  // Ships go before the siege title test, or they would be counted as siege engines there.
  if (engineVariant == kSiegeEngineVariant && item.IsShip()) return OneOrMany(count, "Ship", "Ships");
  if (engineVariant == kSiegeEngineVariant && IsSiegeTitle()) return count > 1 ? "Siege Engines" : "Siege Engine";
  return OneOrMany(count, "Gun", "Guns");
}

const char* ArmName(const Item& item) {
  // Wagons and ships are named by kind, whatever their arm. Organisations and leaders fall through
  // to the arm and, having none, end as "Unknown".
  switch (item.Kind()) {
    case ItemKind::Supply: return "Wagons";
    case ItemKind::Ship: return "Ship";
    case ItemKind::ShallowShip: return "Shallow";
    default: break;
  }
  switch (item.Arm()) {
    case kArmInfantry: return "Infantry";
    case kArmArtillery:
    case kArmSecondArtillery: return "Artillery";
    case kArmCavalry: return "Cavalry";
    default: return "Unknown";
  }
}

const char* UnitTypeName(const Item& item) {
  if (!item.Weapon()) return "";
  if (item.Arm() == kArmCavalry) return CavalryTypeName(item);
  if (item.IsGun()) return GunTypeName(item);
  return FootTypeName(item);
}

const char* OrganizationLevelName(ItemKind kind) {
  static constexpr std::array<const char*, 5> kLevelNames = {"Army", "Wing", "Corps", "Division", "Brigade"};
  const auto level = static_cast<std::size_t>(kind);
  // Leader, kind 5, is the first value past the table and gives null, so callers must check before
  // using the text.
  return level < kLevelNames.size() ? kLevelNames[level] : nullptr;
}

const char* SideName(int side) {
  // The test also guards the array index.
  return side == 0 || side == 1 ? sideNames[side].c_str() : "Unknown";
}
