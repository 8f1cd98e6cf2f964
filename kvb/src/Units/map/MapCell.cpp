/*
 * Keeps one hex's side features apart by group, so that a side set here carries no second feature
 * of the same group, and tells whether the hex is a ford.
 */
#include "kvb/src/Units/map/MapCell.h"

#include "common/addons/CharString.h"

void MapCell::SetFeature(HexDirection direction, HexsideFeature feature) {
  const int group = HexsideFeatureGroup(feature);
  // The loop also clears the feature being set when the side has it already, so the add has to
  // come last.
  for (int index = 0; index < kHexsideFeatureCount; ++index) {
    if (HexsideFeatureGroup(static_cast<HexsideFeature>(index)) == group) features[index].Remove(direction);
  }
  Features(feature).Add(direction);
}

void MapCell::ClearFeature(HexDirection direction, HexsideFeature feature) {
  Features(feature).Remove(direction);
}

bool MapCell::IsFord() const {
  return IsWater() && !Features(HexsideFeature::Path).IsEmpty();
}

CharString MapCell::TerrainDisplayName() const {
  return IsFord() ? CharString("Ford") : TerrainName(terrain);
}
