/*
 * Draws what lies along the sides of a hex by walking kHexsideRows in order, so later entries
 * cover earlier ones. Entries marked Own merge up to three sides into a single combined cell,
 * while entries marked Every draw one cell for each side. Bridges come last, over the streams and
 * creeks they cross.
 */
#include "kvb/src/view/terrain/HexsideLayer2D.h"

#include <array>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/terrain/SpriteCanvas.h"
#include "kvb/src/view/terrain/TerrainCells2D.h"

namespace {

// These must stay the three lowest bits: OwnSidesColumn uses the masked value less one as a
// column, and other bits would leave gaps.
constexpr int kOwnSideBits = 1 | 2 | 4;  // Up, Up-Right, Down-Right
constexpr int kBridgeRow = 2;

enum class Sides { Own, Every };

struct HexsideRow {
  HexsideFeature feature;
  int row;  // of the hexside sheet
  Sides sides;
};

// In drawing order.
constexpr std::array<HexsideRow, 9> kHexsideRows{{
    {HexsideFeature::Stream, 0, Sides::Own},
    {HexsideFeature::Creek, 1, Sides::Own},
    {HexsideFeature::Embank, 8, Sides::Every},
    {HexsideFeature::Wall, 6, Sides::Every},
    {HexsideFeature::Hedge, 7, Sides::Every},
    {HexsideFeature::High, 4, Sides::Every},
    {HexsideFeature::Gate, 5, Sides::Every},
    {HexsideFeature::Fence, 10, Sides::Own},
    {HexsideFeature::Fort, 3, Sides::Every},
}};

void DrawHexsideCell(const MapState& state, int x, int y, int column, int row, SpriteCanvas& canvas) {
  canvas.Draw(HexCell(state, x, y, kArt2DHexSides, kHexsideCellWidth, kHexsideCellHeight, column * kHexsideCellWidth,
                      row * kHexsideCellHeight));
}

}  // namespace

std::optional<int> OwnSidesColumn(DirectionSet sides) {
  const int own = sides.Bits() & kOwnSideBits;
  if (own == 0) return std::nullopt;
  // Up and Down-Right give 1 | 4 = 5 and so column 4; the seven non-empty combinations fill
  // columns 0 to 6.
  return own - 1;
}

std::vector<int> EverySideColumns(DirectionSet sides) {
  std::vector<int> columns;
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    if (sides.Contains(d)) columns.push_back(DirectionIndex(d));
  }
  return columns;
}

void DrawHexsides2D(const MapState& state, int x, int y, SpriteCanvas& canvas) {
  const HexGrid& map = *state.Map();
  for (const HexsideRow& entry : kHexsideRows) {
    const DirectionSet sides = map.HexsideFeatures(x, y, entry.feature);
    if (sides.IsEmpty()) continue;
    if (entry.sides == Sides::Own) {
      if (const std::optional<int> column = OwnSidesColumn(sides)) DrawHexsideCell(state, x, y, *column, entry.row, canvas);
    } else {
      for (int column : EverySideColumns(sides)) DrawHexsideCell(state, x, y, column, entry.row, canvas);
    }
  }
  DrawBridges2D(state, x, y, canvas);
}

void DrawBridges2D(const MapState& state, int x, int y, SpriteCanvas& canvas) {
  const HexGrid& map = *state.Map();
  const auto holds = [&](HexsideFeature feature, HexDirection side) { return map.HexsideFeatures(x, y, feature).Contains(side); };
  int column = 0;
  for (HexDirection side : {HexDirection::Up, HexDirection::UpRight, HexDirection::DownRight}) {
    int bridges = 0;
    if (holds(HexsideFeature::Stream, side) && holds(HexsideFeature::Pike, side)) ++bridges;
    // A road and a path together count once, while a pike and a rail each add their own: a creek
    // side with all four gets three bridges.
    if (holds(HexsideFeature::Creek, side)) {
      bridges += holds(HexsideFeature::Road, side) || holds(HexsideFeature::Path, side) ? 1 : 0;
      bridges += holds(HexsideFeature::Pike, side) ? 1 : 0;
      bridges += holds(HexsideFeature::Rail, side) ? 1 : 0;
    }
    // Further bridges on a side repeat the same cell at the same place.
    for (int i = 0; i < bridges; ++i) DrawHexsideCell(state, x, y, column, kBridgeRow, canvas);
    // Advances for every side, bridged or not, so the column stays 0 for Up, 1 for Up-Right and 2
    // for Down-Right.
    ++column;
  }
}
