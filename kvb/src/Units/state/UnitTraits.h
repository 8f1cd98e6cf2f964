#pragma once

#include "kvb/src/Units/oob/ItemKind.h"

class Item;
struct MapUnit;

// What a unit on the map is, asked through its item, beside what MapUnit answers itself
// (IsLeader, IsSupply, IsShip, IsFormedInfantry). A unit whose item is unknown (read with
// a path that names nothing) is none of these.
// The item's kind; Level0 for a unit without an item.
ItemKind KindOf(const MapUnit& unit);
// The item's arm; kNoArm for a unit without an item and for every kind but combat units.
int ArmOf(const MapUnit& unit);
bool IsCombatUnit(const MapUnit& unit);
// A gun counts as this many men when strengths are compared.
inline constexpr int kMenPerGunPiece = 25;

// Guns: artillery and ships.
bool IsGun(const MapUnit& unit);
// A combat unit of either gun arm: a gun that is not a ship.
bool IsArtillery(const MapUnit& unit);
bool IsInfantry(const MapUnit& unit);
bool IsCavalry(const MapUnit& unit);
// Cavalry in travel formation, and cavalry out of it.
bool IsMountedCavalry(const MapUnit& unit);
bool IsDismountedCavalry(const MapUnit& unit);
bool IsSkirmishing(const MapUnit& unit);
bool IsLeaderOrWagon(const MapUnit& unit);
// The unit's weapon is of the type named by the letter.
bool HasWeaponLetter(const MapUnit& unit, char letter);
// Neither disordered nor routed.
bool IsInGoodOrder(const MapUnit& unit);
// The side of the unit's nation; -1 for a unit without an item.
int UnitSide(const MapUnit& unit);
// The side of the item's nation; -1 for no item.
int ItemSide(const Item* item);
