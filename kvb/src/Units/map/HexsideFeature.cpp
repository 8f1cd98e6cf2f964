/*
 * Answers questions about a hexside feature from one constant table whose rows stand in the order
 * of the enum's values. The lookups share one range check, so a number outside the enum gets a
 * fallback answer instead of a read past the table.
 */
#include "kvb/src/Units/map/HexsideFeature.h"

#include <array>

#include "common/addons/CharString.h"

namespace {

struct FeatureEntry {
  const char* name;
  int group;
  int crossingClass;
};

constexpr int kRoadGroup = 0;

// Indexed by HexsideFeature.
constexpr std::array<FeatureEntry, kHexsideFeatureCount> kFeatures = {{
    {"Path", kRoadGroup, 0},
    {"Road", kRoadGroup, 0},
    {"Pike", kRoadGroup, 0},
    {"Fence", 1, 0},
    {"Stream", 1, 0},
    {"Creek", 1, 0},
    {"Hedge", 1, 0},
    {"Wall", 1, 0},
    {"Embank", 2, 2},
    {"High", 1, 0},
    {"Gate", 1, 0},
    {"Fort", 1, 2},
    {"Rail", kRoadGroup, 0},
}};

// Null for a value outside 0 to 12, which a cast from an int can produce; each caller picks its
// own fallback.
const FeatureEntry* Entry(HexsideFeature feature) {
  const int index = static_cast<int>(feature);
  return index >= 0 && index < kHexsideFeatureCount ? &kFeatures[index] : nullptr;
}

}  // namespace

CharString HexsideFeatureName(HexsideFeature feature) {
  const FeatureEntry* entry = Entry(feature);
  return entry ? entry->name : "Unknown";
}

CharString HexsideFeatureDisplayName(HexsideFeature feature, TerrainType terrain) {
  const bool water = terrain == TerrainType::Water || terrain == TerrainType::Shallow;
  if (feature == HexsideFeature::Wall && water) return "Chain";
  return HexsideFeatureName(feature);
}

// The fallback is -1 because 0 is the road group, so IsRoadFeature answers false for a value out
// of range.
int HexsideFeatureGroup(HexsideFeature feature) {
  const FeatureEntry* entry = Entry(feature);
  return entry ? entry->group : -1;
}

int HexsideFeatureCrossingClass(HexsideFeature feature) {
  const FeatureEntry* entry = Entry(feature);
  return entry ? entry->crossingClass : 0;
}

bool IsRoadFeature(HexsideFeature feature) {
  return HexsideFeatureGroup(feature) == kRoadGroup;
}
