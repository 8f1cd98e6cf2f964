/*
 * Answers terrain questions about a hex, a hexside or a step between two hexes: what ground a hex
 * counts as, which hexsides stop a step, and whether a road, bridge or path carries it. Most
 * answers come from the grid's hexside features, and several change when IsFrozen() holds. The
 * methods that take two hexes work out the direction between them first and answer no when it is
 * not valid. The helpers ending in Step take that direction ready made, so IsCarriedStep can try
 * several carriers without finding it again.
 */
#include "kvb/src/Units/Count.h"

namespace {

// A path or a railway counts as a road here, so either one also lets a step over an unfrozen
// creek.
constexpr HexsideFeature kRoadTypes[] = {HexsideFeature::Pike, HexsideFeature::Road, HexsideFeature::Path,
                                         HexsideFeature::Rail};

bool HasFeature(const HexGrid& grid, int x, int y, HexDirection side, HexsideFeature feature) {
  return grid.HexsideFeatures(x, y, feature).Contains(side);
}

bool HasRoadType(const HexGrid& grid, int x, int y, HexDirection side) {
  for (const HexsideFeature road : kRoadTypes) {
    if (HasFeature(grid, x, y, side, road)) return true;
  }
  return false;
}

// The bridge stands across the direction of the step, in either sense, and bears the weight.
bool BridgeSpans(const HexBridge& bridge, HexDirection step, int weight) {
  // The whole set of sides is compared, not searched, so a bridge whose sides hold anything beyond
  // the step's value or its opposite does not span the step.
  const int sides = bridge.sides.Bits();
  return bridge.value >= weight && (sides == step.Value() || sides == step.Opposite().Value());
}

}  // namespace

bool Count::IsOpenTerrain(int x, int y) const {
  // Frozen water passes as open ground, because PricedTerrain reports it as Field.
  const TerrainType terrain = PricedTerrain(x, y);
  return terrain == TerrainType::Clear || terrain == TerrainType::Field;
}

TerrainType Count::PricedTerrain(int x, int y) const {
  // The condition groups as (frozen and water), so dry hexes keep their own terrain in a frost.
  return IsFrozen() && grid.IsWater(x, y) ? TerrainType::Field : grid.Terrain(x, y);
}

bool Count::IsUnfrozenWater(int x, int y) const { return grid.IsOnMap(x, y) && grid.IsWater(x, y) && !IsFrozen(); }

bool Count::IsHexsideImpassable(int x, int y, HexDirection direction) const {
  // A High side stops the step whatever the ground or road; a creek stops it only while unfrozen
  // and without a road.
  if (HasFeature(grid, x, y, direction, HexsideFeature::High)) return true;
  return HasFeature(grid, x, y, direction, HexsideFeature::Creek) && !IsFrozen() &&
         !HasRoadType(grid, x, y, direction);
}

bool Count::IsCreekRoadCrossing(int x, int y, HexDirection direction) const {
  return !IsFrozen() && HasFeature(grid, x, y, direction, HexsideFeature::Creek) &&
         HasRoadType(grid, x, y, direction);
}

bool Count::IsStreamRoadCrossing(int x, int y, HexDirection direction) const {
  return !IsFrozen() && HasFeature(grid, x, y, direction, HexsideFeature::Stream) &&
         HasRoadType(grid, x, y, direction);
}

bool Count::HexsideHasRoad(int fromX, int fromY, int toX, int toY) const {
  const HexDirection step(fromX, fromY, toX, toY);
  return step.IsValid() && HasRoadType(grid, fromX, fromY, step);
}

bool Count::IsWaterCrossingByPath(int fromX, int fromY, int toX, int toY) const {
  const HexDirection step(fromX, fromY, toX, toY);
  return step.IsValid() && IsWaterCrossingByPathStep(fromX, fromY, toX, toY, step);
}

bool Count::IsWaterCrossingByPathStep(int fromX, int fromY, int toX, int toY, HexDirection step) const {
  // One water hex at either end is enough, but the feature must be a Path: the other road types do
  // not count here.
  if (!(grid.IsWater(fromX, fromY) || grid.IsWater(toX, toY))) return false;
  return HasFeature(grid, fromX, fromY, step, HexsideFeature::Path);
}

bool Count::BridgeCarries(int fromX, int fromY, int toX, int toY, int weight) const {
  const HexDirection step(fromX, fromY, toX, toY);
  return step.IsValid() && BridgeCarriesStep(fromX, fromY, toX, toY, step, weight);
}

bool Count::IsCarriedStep(int fromX, int fromY, int toX, int toY, int bridgeWeight) const {
  // Each carrier needs the two hexes to be neighbours: the direction is found once.
  const HexDirection step(fromX, fromY, toX, toY);
  return step.IsValid() && (HasRoadType(grid, fromX, fromY, step) ||
                            BridgeCarriesStep(fromX, fromY, toX, toY, step, bridgeWeight) ||
                            IsWaterCrossingByPathStep(fromX, fromY, toX, toY, step));
}

bool Count::BridgeCarriesStep(int fromX, int fromY, int toX, int toY, HexDirection step, int weight) const {
  // A step that leaves the map or comes from off it crosses no bridge.
  if (!grid.IsOnMap(fromX, fromY) || !grid.IsOnMap(toX, toY)) return false;
  // A bridge in the hex being left does not help onto a water hex; there the target hex needs a
  // bridge of its own across the step. With a spanning bridge only in the first hex, a step to
  // land is carried and a step to water is not. The test reads the grid's water, so frost makes no
  // difference.
  if (BridgeSpans(bridges.At(fromX, fromY), step, weight) && !grid.IsWater(toX, toY)) return true;
  return BridgeSpans(bridges.At(toX, toY), step, weight);
}

bool Count::BridgeCarriesUnit(int fromX, int fromY, int toX, int toY, const MapUnit& unit) const {
  return BridgeCarries(fromX, fromY, toX, toY, BridgeWeight(unit));
}

bool Count::HexHasRoad(int x, int y) const {
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    if (HasRoadType(grid, x, y, d)) return true;
  }
  return false;
}

bool Count::BridgeCarriesSelection(int fromX, int fromY, int toX, int toY, std::span<const int> positions) const {
  // The bridge must bear the one weight worked out for the whole selection in the hex it leaves.
  return BridgeCarries(fromX, fromY, toX, toY, SelectionBridgeWeight(fromX, fromY, positions));
}
