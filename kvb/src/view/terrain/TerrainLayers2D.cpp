/*
 * Paints the flat terrain by sending each layer's draw function over the whole block in turn.
 * Features go twice, below the slopes, hexsides and roads and again above them.
 */
#include "kvb/src/view/terrain/TerrainLayers2D.h"

#include "kvb/src/view/MapState.h"
#include "kvb/src/view/terrain/FeatureLayer2D.h"
#include "kvb/src/view/terrain/GroundLayer2D.h"
#include "kvb/src/view/terrain/HexsideLayer2D.h"
#include "kvb/src/view/terrain/RoadLayer2D.h"
#include "kvb/src/view/terrain/SlopeLayer2D.h"

void DrawLayers2D(const MapState& state, const HexRange& range, SpriteCanvas& canvas) {
  const auto eachHex = [&range](auto draw) {
    // The end is exclusive, so a range without columns or rows draws nothing.
    for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
      for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) draw(x, y);
    }
  };
  eachHex([&](int x, int y) { DrawGround2D(state, x, y, canvas); });
  eachHex([&](int x, int y) { DrawFeatures2D(state, x, y, FeaturePass::First, canvas); });
  if (state.showSlopes) eachHex([&](int x, int y) { DrawSlopes2D(state, x, y, canvas); });
  eachHex([&](int x, int y) { DrawHexsides2D(state, x, y, canvas); });
  eachHex([&](int x, int y) { DrawRoads2D(state, x, y, canvas); });
  eachHex([&](int x, int y) { DrawFeatures2D(state, x, y, FeaturePass::Last, canvas); });
}
