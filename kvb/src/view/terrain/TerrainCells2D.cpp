/*
 * Chooses the columns and rows of terrain cells from the map's data and the state's variants.
 */
#include "kvb/src/view/terrain/TerrainCells2D.h"

#include <algorithm>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"

int VariantCell(const MapState& state, int x, int y) {
  const int variant = state.Map()->ArtVariant(x, y);
  return variant != -1 ? variant : state.HexVariant(x, y, 12);
}

int ElevationRow(const MapState& state, int x, int y) {
  const HexGrid& map = *state.Map();
  const int lastRow = map.properties.alternativeGround == 1 ? 27 : 13;
  // Level 15 takes row 13, or row 15 on the alternative ground; a negative level takes row 0.
  return std::clamp(map.ElevationLevel(x, y), 0, lastRow);
}
