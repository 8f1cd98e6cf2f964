#pragma once

struct MapUnit;

// What a unit on the map is, asked through its item, beside what MapUnit answers itself. A unit whose item is unknown (read
// with a path that names nothing) is none of these.
bool IsCombatUnit(const MapUnit& unit);
bool IsGun(const MapUnit& unit);
bool IsInfantry(const MapUnit& unit);
bool IsCavalry(const MapUnit& unit);
// Cavalry in travel formation, and cavalry out of it.
bool IsMountedCavalry(const MapUnit& unit);
bool IsDismountedCavalry(const MapUnit& unit);
bool IsSkirmishing(const MapUnit& unit);
// Neither disordered nor routed.
bool IsInGoodOrder(const MapUnit& unit);
// The side of the unit's nation; -1 for a unit without an item.
int UnitSide(const MapUnit& unit);
