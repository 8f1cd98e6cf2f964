#pragma once

#include <array>

#include "kvb/src/Units/map/TerrainType.h"

class CharString;

// What a hexside carries, by its index into a cell's thirteen feature sets.
enum class HexsideFeature : int {
  Path = 0,
  Road = 1,
  Pike = 2,
  Fence = 3,
  Stream = 4,
  Creek = 5,
  Hedge = 6,
  Wall = 7,
  Embank = 8,
  High = 9,
  Gate = 10,
  Fort = 11,
  Rail = 12,
};

inline constexpr int kHexsideFeatureCount = 13;

// "Path", "Road", ...; "Unknown" for an index outside 0 to 12.
CharString HexsideFeatureName(HexsideFeature feature);
// As the name, except that a Wall on the side of a Water or Shallow hex shows as "Chain".
CharString HexsideFeatureDisplayName(HexsideFeature feature, TerrainType terrain);

// One side carries at most one feature of each group: 0 the road types, 1 the barriers
// and watercourses, 2 Embank alone.
int HexsideFeatureGroup(HexsideFeature feature);
// 0: the feature belongs to the side shared by two hexes and stands on both;
// 2 (Embank, Fort): it belongs to the hex it is set on and is not mirrored.
int HexsideFeatureCrossingClass(HexsideFeature feature);
// Path, Road, Pike and Rail: they may lead off the map edge.
bool IsRoadFeature(HexsideFeature feature);
// Every feature that is not a road type, in index order: those a step pays to cross.
inline constexpr std::array kCrossingFeatures = {HexsideFeature::Fence, HexsideFeature::Stream, HexsideFeature::Creek,
                                                 HexsideFeature::Hedge, HexsideFeature::Wall,   HexsideFeature::Embank,
                                                 HexsideFeature::High,  HexsideFeature::Gate,   HexsideFeature::Fort};
