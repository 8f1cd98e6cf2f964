/*
 * Finds the sheet cell for a forest, orchard or village that roads cross; IsRoadCrossedFeature has
 * to hold before RoadCrossedCell is asked.
 */
#include "kvb/src/view/terrain/RoadCrossedCell.h"

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"

namespace {

constexpr int kRoadCellsPerRow = 6;

}  // namespace

bool IsRoadCrossedFeature(const MapState& state, int x, int y) {
  const TerrainType terrain = state.Map()->Terrain(x, y);
  const bool leavesRoadsFree =
      terrain == TerrainType::Forest || terrain == TerrainType::Orchard || terrain == TerrainType::Village;
  return leavesRoadsFree && !state.RoadSides(x, y).IsEmpty();
}

SheetCellIndex RoadCrossedCell(const MapState& state, int x, int y, const RoadCrossedRows& rows) {
  int variant = 0;
  int firstRow = 0;
  switch (state.Map()->Terrain(x, y)) {
    case TerrainType::Forest:
      variant = state.ForestVariant(x, y);
      firstRow = rows.forest;
      break;
    case TerrainType::Orchard:
      variant = state.OrchardVariant(x, y);
      firstRow = rows.orchard;
      break;
    // Takes any other terrain as village, which is right only after that test.
    default:
      variant = state.VillageVariant(x, y);
      firstRow = rows.village;
      break;
  }
  // With first row 9, variant 13 gives column 1 and row 9 + 2 = 11.
  return {variant % kRoadCellsPerRow, firstRow + variant / kRoadCellsPerRow};
}
