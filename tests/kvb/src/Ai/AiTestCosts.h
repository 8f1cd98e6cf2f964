#pragma once

#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/Units/tables/PdtTable.h"

// Every mover steps into any land hex for 1; water stops them all.
inline void LandCostsOne(PdtTable& table) {
  TerrainValues costs;
  costs.terrain.fill(1);
  costs.terrain[static_cast<int>(TerrainType::Water)] = 0;
  costs.terrain[static_cast<int>(TerrainType::Blocked)] = 0;
  table.movementCosts.fill(costs);
}
