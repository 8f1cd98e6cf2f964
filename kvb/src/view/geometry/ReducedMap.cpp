/*
 * Converts between the map's hexes and a small picture of it, and picks the art patches that fill
 * the picture's blocks. A block is first turned into a hex by SampledHex; that hex's terrain and
 * variants then choose a ground patch and perhaps a feature patch. The scaling is integer
 * arithmetic that rounds toward zero.
 */
#include "kvb/src/view/geometry/ReducedMap.h"

#include <cstdint>

#include "kvb/src/view/art/MapArtSlots.h"

namespace {

constexpr int kHalfScale = 1;  // the "50" sheet is the second slot of a family

// The product is formed in 64 bits so large sizes don't overflow; a zero denominator gives 0
// instead of dividing.
int Scaled(std::int64_t value, std::int64_t numerator, std::int64_t denominator) {
  return denominator == 0 ? 0 : static_cast<int>(value * numerator / denominator);
}

}  // namespace

int ReducedMap::CentreX(int x) const {
  // Half a column is added before dividing: width 400 with 50 columns puts column 3 at (1200 +
  // 200) / 50 = 28.
  return columns == 0 ? 0 : static_cast<int>((static_cast<std::int64_t>(x) * width + width / 2) / columns);
}

int ReducedMap::CentreY(int x, int y) const {
  if (rows == 0) return 0;
  // With height 300 and 30 rows, row 2 is centred at 30 in an even column and at 25 in an odd one.
  if (x % 2 == 0) return Scaled(height, y + 1, rows);
  return static_cast<int>((static_cast<std::int64_t>(y) * height + height / 2) / rows);
}

int ReducedMap::HalfRow() const { return rows == 0 ? 0 : height / (rows * 2); }

HexCoor ReducedMap::SampledHex(int blockX, int blockY) const {
  return {Scaled(blockX, columns, width), Scaled(blockY, rows, height)};
}

int ReducedMap::BlockDrop(int blockX) { return (blockX / kBlock) % 2 == 0 ? 2 : 0; }

MapPoint ReducedPoint(int px, int py, int width, int height, int mapWidth, int mapHeight) {
  return {Scaled(width, px, mapWidth), Scaled(height, py, mapHeight)};
}

ReducedPatch ReducedGround(TerrainType terrain, int variant6, int variant12, int elevationRow, bool alternativeGround) {
  // Cells are 36 apart at full size and halved for this sheet: variant 2 gives (72 + 18) / 2 = 45.
  const int water = (variant12 * 36 + 18) / 2;
  switch (terrain) {
    case TerrainType::Blocked: return {kArt2DFeatures + kHalfScale, 9, 247, 4, 4};
    case TerrainType::Water: return {kArt2DFeatures + kHalfScale, water, 127, 4, 4};
    case TerrainType::Shallow: return {kArt2DFeatures + kHalfScale, water, 232, 4, 4};
    default: break;
  }
  const int family = alternativeGround ? kArt2DGroundAlternative : kArt2DGround;
  return {family + kHalfScale, (variant6 * 38 + 19) / 2, elevationRow * 16 + 8, 4, 4};
}

std::optional<ReducedPatch> ReducedFeature(TerrainType terrain, int variant12) {
  int row = 0;
  int height = 2;
  switch (terrain) {
    case TerrainType::Forest: row = 7; break;
    case TerrainType::Orchard: row = 22; height = 4; break;
    case TerrainType::Marsh: row = 52; break;
    case TerrainType::Village: row = 112; height = 4; break;
    case TerrainType::Rough: row = 37; break;
    case TerrainType::Field: row = 67; break;
    default: return std::nullopt;
  }
  return ReducedPatch{kArt2DFeatures + kHalfScale, (variant12 * 36 + 18) / 2, row, 3, height};
}
