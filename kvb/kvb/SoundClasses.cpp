/*
 * Sorts units and hexes into the sound classes from which SoundPlayer builds its file names. The
 * functions only read the game state and test in a fixed order, so the first test that applies
 * decides.
 */
#include "kvb/kvb/SoundClasses.h"

#include "kvb/kvb/SoundTable.h"
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/state/UnitTraits.h"

std::optional<char> WeaponSoundClass(const SoundTable& table, const MapUnit& unit) {
  const WeaponRecord* weapon = unit.item ? unit.item->Weapon() : nullptr;
  if (!weapon) return std::nullopt;
  const char typeClass = table.ClassOfWeaponType(weapon->type);
  if (typeClass != kNoSoundClass) return typeClass;
  // Skirmish order is tested before the gun here, while MovementSoundClass tests the gun first.
  if (IsSkirmishing(unit)) return 'S';
  if (IsGun(unit)) return 'A';
  return 'I';
}

char MovementSoundClass(const Forces& game, int x, int y, const MapUnit& unit) {
  if (unit.IsShip()) return 'G';
  // Frozen water is crossed on foot, not by boat.
  if (unit.Has(kEmbarked) && game.grid.IsWater(x, y) && !IsFrozenGround(game.groundState)) return 'B';
  if (unit.IsLeader()) return 'L';
  if (unit.IsSupply()) return 'U';
  if (IsGun(unit)) return 'A';
  if (IsCavalry(unit)) return 'C';
  if (IsSkirmishing(unit)) return 'S';
  return 'I';
}

bool IsCavalryMeleeHex(const Forces& game, int x, int y) {
  const UnitStack& stack = game.unitStacks.At(x, y);
  if (stack.IsEmpty()) return false;
  for (const MapUnit& unit : stack) {
    // Other units are passed over, so a hex without a single combat unit also counts as cavalry.
    if (IsCombatUnit(unit) && !IsMountedCavalry(unit)) return false;
  }
  return true;
}
