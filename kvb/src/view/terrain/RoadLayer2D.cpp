/*
 * Draws each class of road as one cell that stands for the set of sides it uses. DrawRoadFamily2D
 * gathers the sides of the class and of the one joining it, RoadSetCell turns them into a cell
 * number, and that number is split into a column and row of the family's sheet.
 */
#include "kvb/src/view/terrain/RoadLayer2D.h"

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/terrain/SpriteCanvas.h"
#include "kvb/src/view/terrain/TerrainCells2D.h"

namespace {

constexpr int kCellsPerRoadRow = 6;
constexpr int kLastSideSet = 62;

}  // namespace

std::optional<int> RoadSetCell(DirectionSet own, DirectionSet joining) {
  // Joining sides alone draw nothing: a hex with a pike but no road gets no road cell.
  if (own.IsEmpty()) return std::nullopt;
  const int cell = DirectionSetOrder(DirectionSet(own.Bits() | joining.Bits()));
  if (cell > kLastSideSet) return std::nullopt;
  return cell;
}

void DrawRoadFamily2D(const MapState& state, int x, int y, HexsideFeature first, HexsideFeature second, int family,
                      SpriteCanvas& canvas) {
  const HexGrid& map = *state.Map();
  // Depends on the order of HexsideFeature; Rail passed twice is not less than itself, so nothing
  // joins it.
  const DirectionSet joining = first < second ? map.HexsideFeatures(x, y, second) : DirectionSet();
  const std::optional<int> cell = RoadSetCell(map.HexsideFeatures(x, y, first), joining);
  if (!cell) return;
  // Cell 62 is column 2 of row 10, so its source is (72, 300).
  canvas.Draw(HexCell(state, x, y, family, kFeatureCellWidth, kFeatureCellHeight,
                      *cell % kCellsPerRoadRow * kFeatureCellWidth, *cell / kCellsPerRoadRow * kFeatureCellHeight));
}

void DrawRoads2D(const MapState& state, int x, int y, SpriteCanvas& canvas) {
  if (!state.Map()->IsWater(x, y)) {
    DrawRoadFamily2D(state, x, y, HexsideFeature::Path, HexsideFeature::Road, kArt2DPaths, canvas);
  }
  DrawRoadFamily2D(state, x, y, HexsideFeature::Road, HexsideFeature::Pike, kArt2DRoads, canvas);
  DrawRoadFamily2D(state, x, y, HexsideFeature::Rail, HexsideFeature::Rail, kArt2DRails, canvas);
  DrawRoadFamily2D(state, x, y, HexsideFeature::Pike, HexsideFeature::Road, kArt2DMain, canvas);
}
