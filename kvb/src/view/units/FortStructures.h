#pragma once

#include <array>

#include "kvb/src/Units/map/HexTable.h"
#include "kvb/src/Units/state/FortStructure.h"

class Forces;

// The five fort structures of a siege map in the order they are drawn: walls, second walls,
// gate, tower, second tower.
inline constexpr int kFortStructureKinds = 5;
std::array<const HexTable<FortStructure>*, kFortStructureKinds> FortStructureTables(const Forces& game);

// A structure exists where its sides are neither empty nor None.
bool HasStructureSides(DirectionSet sides);
// The hex holds a structure of any of the five kinds.
bool HasFortStructure(const Forces& game, int x, int y);
