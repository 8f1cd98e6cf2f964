#pragma once

#include <array>

#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/map/TerrainType.h"

class CharString;

// One hex of the map: its terrain, the picture variant the map view draws, its
// elevation level, and for each hexside feature the sides of this hex that carry it.
struct MapCell {
  TerrainType terrain = TerrainType::Clear;
  int artVariant = -1;  // -1: the view chooses from the hex position
  int level = 0;
  std::array<DirectionSet, kHexsideFeatureCount> features{};

  bool operator==(const MapCell&) const = default;

  DirectionSet& Features(HexsideFeature feature) { return features[static_cast<int>(feature)]; }
  DirectionSet Features(HexsideFeature feature) const { return features[static_cast<int>(feature)]; }
  // The sides of this hex that carry some feature a step pays to cross (kCrossingFeatures).
  DirectionSet CrossingSides() const {
    int bits = 0;
    for (const HexsideFeature kind : kCrossingFeatures) bits |= Features(kind).Bits();
    return DirectionSet(bits);
  }

  // Sets the feature on the side, first clearing that side of every feature of its group.
  void SetFeature(HexDirection direction, HexsideFeature feature);
  void ClearFeature(HexDirection direction, HexsideFeature feature);

  bool IsWater() const { return terrain == TerrainType::Water || terrain == TerrainType::Shallow; }
  // Water or Shallow with a Path on any side.
  bool IsFord() const;
  // "Ford" for a ford, else the terrain's name.
  CharString TerrainDisplayName() const;
};
