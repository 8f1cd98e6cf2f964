/*
 * Defines the header lines of a map file as one table and builds the marker lines of the hexside
 * blocks. Each entry joins a key and its accepted range to a function that returns a reference
 * into a header, so the same entry can store a value just read or fetch one to be written.
 */
#include "kvb/src/Units/mapfile/MapFileFormat.h"

#include "common/addons/CharString.h"

namespace {

// Art offsets seed the view's per-hex draw, which steps its generator once per unit of
// the row offset: they stay small.
constexpr int kMaxArtOffset = 1000;
constexpr int kMaxHeight = 100000;

}  // namespace

const std::vector<MapHeaderField>& MapHeaderFields() {
  // The order of the entries is the order of the lines in the file: moving, adding or removing one
  // makes existing files unreadable.
  static const std::vector<MapHeaderField> fields = {
      {"columns", 1, kMaxMapSide, [](MapFileHeader& h) -> int& { return h.columns; }},
      {"rows", 1, kMaxMapSide, [](MapFileHeader& h) -> int& { return h.rows; }},
      {"legacy-hexsides", 0, 1, [](MapFileHeader& h) -> int& { return h.legacyHexsides; }},
      {"level-encoding", 0, 2, [](MapFileHeader& h) -> int& { return h.properties.levelEncoding; }},
      {"origin-x", 0, kMaxMapSide, [](MapFileHeader& h) -> int& { return h.properties.originX; }},
      {"origin-y", 0, kMaxMapSide, [](MapFileHeader& h) -> int& { return h.properties.originY; }},
      {"height-base", -kMaxHeight, kMaxHeight, [](MapFileHeader& h) -> int& { return h.properties.heightBase; }},
      {"height-step", 0, kMaxHeight, [](MapFileHeader& h) -> int& { return h.properties.heightStep; }},
      {"art-offset-x", -kMaxArtOffset, kMaxArtOffset,
       [](MapFileHeader& h) -> int& { return h.properties.artOffsetX; }},
      {"art-offset-y", -kMaxArtOffset, kMaxArtOffset,
       [](MapFileHeader& h) -> int& { return h.properties.artOffsetY; }},
      {"alternative-ground", 0, 1, [](MapFileHeader& h) -> int& { return h.properties.alternativeGround; }},
      {"compass", 0, 7, [](MapFileHeader& h) -> int& { return h.properties.compassOrientation; }},
  };
  return fields;
}

// The number is cast unchecked, so it must lie within 0 to kHexsideFeatureCount - 1.
std::string HexsideBlockMarker(int block) {
  return std::string("hexsides ") + HexsideFeatureName(static_cast<HexsideFeature>(block)).c_str();
}
