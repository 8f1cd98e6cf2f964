#include "kvb/src/view/terrain/TerrainCells2D.h"

#include <algorithm>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"

int VariantCell(const MapState& state, int x, int y) {
  constexpr int kVariantCells = 12;
  const int variant = state.Map()->ArtVariant(x, y);
  if (variant == -1) return state.HexVariant(x, y, kVariantCells);
  return WrappedVariant(variant, kVariantCells);
}

int WrappedVariant(int variant, int cells) { return (variant % cells + cells) % cells; }

int ElevationRow(const MapState& state, int x, int y) {
  const HexGrid& map = *state.Map();
  const int lastRow = map.properties.alternativeGround == 1 ? 27 : 13;
  return std::clamp(map.ElevationLevel(x, y), 0, lastRow);
}
