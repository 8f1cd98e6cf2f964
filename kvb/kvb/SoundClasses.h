#pragma once

#include <optional>

class Forces;
struct MapUnit;
struct SoundTable;

// Which class of sound a unit or a hex makes; the class letter names the sound files.

// The class of the unit's weapon sound and explosion: the sound table's class for the
// weapon's type, or, when the type has none, 'S' in skirmish order, 'A' for a gun and 'I'
// for anything else. None for a unit without a weapon.
std::optional<char> WeaponSoundClass(const SoundTable& table, const MapUnit& unit);

// The class of the unit's movement sound in the hex: 'G' a ship, 'B' embarked on open
// water, 'L' a leader, 'U' a supply wagon, 'A' a gun, 'C' cavalry, 'S' in skirmish order,
// 'I' anything else (the first that applies).
char MovementSoundClass(const Forces& game, int x, int y, const MapUnit& unit);

// A hex melees with the cavalry sound when it holds units and every combat unit in it is
// mounted cavalry; leaders and wagons do not count.
bool IsCavalryMeleeHex(const Forces& game, int x, int y);
