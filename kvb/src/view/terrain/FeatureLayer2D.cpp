/*
 * Picks the feature cell, if there is one, of a hex for one pass and hands it to the canvas.
 * DrawFeatures2D first asks whether roads cross a forest, orchard or village; such a hex takes a
 * cell chosen by its road variant, whatever the pass, while other hexes find their row by terrain
 * and pass and their column by VariantCell. Source positions are pixels on the feature sheet, so
 * cell indexes are multiplied by the cell size.
 */
#include "kvb/src/view/terrain/FeatureLayer2D.h"

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/terrain/SpriteCanvas.h"
#include "kvb/src/view/terrain/TerrainCells2D.h"

namespace {

constexpr int kBlockedX = 0;
constexpr int kBlockedY = 480;

// The row of the flat feature sheet (on the "100" scale) of a terrain in the pass; -1 for none.
int FeatureY(TerrainType terrain, FeaturePass pass) {
  if (pass == FeaturePass::First) {
    switch (terrain) {
      case TerrainType::Marsh: return 90;
      case TerrainType::Rough: return 60;
      default: return -1;
    }
  }
  switch (terrain) {
    case TerrainType::Forest: return 0;
    case TerrainType::Orchard: return 30;
    case TerrainType::Building: return 150;
    case TerrainType::Chateau: return 180;
    case TerrainType::Village: return 210;
    default: return -1;
  }
}

bool IsCrossedByRoads(const MapState& state, int x, int y) {
  const TerrainType terrain = state.Map()->Terrain(x, y);
  const bool leavesRoadsFree =
      terrain == TerrainType::Forest || terrain == TerrainType::Orchard || terrain == TerrainType::Village;
  return leavesRoadsFree && !state.RoadSides(x, y).IsEmpty();
}

// Forest rows 9-11, village 12-13, orchard 14: six cells a row, chosen by the roads' sides.
void DrawRoadFeature2D(const MapState& state, int x, int y, SpriteCanvas& canvas) {
  const TerrainType terrain = state.Map()->Terrain(x, y);
  int variant = 0;
  int baseRow = 0;
  if (terrain == TerrainType::Forest) {
    variant = state.ForestVariant(x, y);
    baseRow = 9;
  } else if (terrain == TerrainType::Orchard) {
    variant = state.OrchardVariant(x, y);
    baseRow = 14;
  } else {
    // Relies on IsCrossedByRoads, which besides forest and orchard lets only villages through.
    variant = state.VillageVariant(x, y);
    baseRow = 12;
  }
  // Variant 8 of a forest gives column 2 and row 9 + 1 = 10, so the source is (72, 300).
  canvas.Draw(HexCell(state, x, y, kArt2DFeatures, kFeatureCellWidth, kFeatureCellHeight,
                      variant % 6 * kFeatureCellWidth, (baseRow + variant / 6) * kFeatureCellHeight));
}

void DrawTerrainFeature2D(const MapState& state, int x, int y, FeaturePass pass, SpriteCanvas& canvas) {
  const TerrainType terrain = state.Map()->Terrain(x, y);
  if (terrain == TerrainType::Blocked) {
    // Waiting for the last pass puts this cell over the slopes, hexsides and roads.
    if (pass == FeaturePass::Last) {
      canvas.Draw(HexCell(state, x, y, kArt2DFeatures, kFeatureCellWidth, kFeatureCellHeight, kBlockedX, kBlockedY));
    }
    return;
  }
  const int row = FeatureY(terrain, pass);
  // Row 0 is the forest's, so only a negative value means nothing to draw.
  if (row < 0) return;
  canvas.Draw(HexCell(state, x, y, kArt2DFeatures, kFeatureCellWidth, kFeatureCellHeight,
                      VariantCell(state, x, y) * kFeatureCellWidth, row));
}

}  // namespace

void DrawFeatures2D(const MapState& state, int x, int y, FeaturePass pass, SpriteCanvas& canvas) {
  if (IsCrossedByRoads(state, x, y)) {
    DrawRoadFeature2D(state, x, y, canvas);
  } else {
    DrawTerrainFeature2D(state, x, y, pass, canvas);
  }
}
