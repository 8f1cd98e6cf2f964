#pragma once

#include "kvb/src/Units/oob/ItemKind.h"

class Item;

// Words and factors that describe items to the player and to the rules.

// A ship's share of its full damage threshold by the number of its vessels (1 to
// 9: 0.4 rising by 0.0625 a vessel); 0 for anything else and for any item that is
// not a ship.
double ShipCountFactor(const Item& item, int count);

// The noun for n elements of an item: "Man"/"Men", "Supply"/"Supplies",
// "Gun"/"Guns", or in siege titles "Ship"/"Ships" and "Siege Engine"/"Siege Engines".
const char* ItemCountNoun(const Item& item, int count);

// "Infantry", "Artillery", "Cavalry", "Wagons", "Ship", "Shallow"; "Unknown" for
// organisations and leaders.
const char* ArmName(const Item& item);

// The sub-type shown beside a unit ("Guard", "Lancer", "Horse", ...); empty when
// it has none or no weapon.
const char* UnitTypeName(const Item& item);

// The name of an organisation's level, item kind 0 to 4: "Army", "Wing", "Corps",
// "Division", "Brigade"; null for any other kind.
const char* OrganizationLevelName(ItemKind kind);

// The name of side 0 or 1 as the running title or scenario gives it; "Unknown" for
// any other number.
const char* SideName(int side);
