#pragma once

#include <array>

#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/map/TerrainType.h"
#include "kvb/src/view/hexinfo/PanelText.h"

// The hexside diagram that replaces the hex facts while the player asks for it: a hexagon
// with the names of every hexside's features beside its sides. Roads and their kind stand
// outside; a fence or hedge stands outside unless a road shares its side, an embankment
// unless a stream or creek does; everything else inside. Two names in one place are joined
// by "/" and the pair moves 15 pixels right.
struct HexsideDiagramInput {
  std::array<DirectionSet, kHexsideFeatureCount> features{};
  TerrainType terrain = TerrainType::Clear;
  // The works the player may see (empty when the hex's units are not visible).
  DirectionSet breastworks;
  DirectionSet stakes;
  bool vertical = false;  // the panel's vertical layout nudges the Up and Down names inward
};

// The hexagon's corners around the centre, clockwise from the upper left.
std::array<std::array<int, 2>, 6> HexsideDiagramCorners(int cx, int cy);

// The side names, centred on their places around (cx, cy).
PanelTexts HexsideLabels(const HexsideDiagramInput& input, int cx, int cy);
