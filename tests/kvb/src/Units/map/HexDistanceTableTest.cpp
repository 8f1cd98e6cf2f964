/*
 * Compares the precomputed distance table with HexDistance, pair by pair, and checks how the
 * constructor treats sizes outside its limits. The table addresses a hex by one number, y * width
 * + x, so the tests split that number back into a column and a row before asking HexDistance.
 */
#include "kvb/src/Units/map/HexDistanceTable.h"

#include <gtest/gtest.h>

#include "kvb/src/Units/map/HexGeometry.h"

namespace {

// The table answers the hex distance for every pair of hexes, on maps of odd and even
// widths and a single column.
TEST(HexDistanceTableTest, EveryPairIsTheHexDistance) {
  for (const auto& [width, height] : {std::pair{9, 7}, std::pair{8, 5}, std::pair{1, 4}}) {
    const HexDistanceTable table(width, height);
    const auto hexes = static_cast<std::uint32_t>(width * height);
    for (std::uint32_t a = 0; a < hexes; ++a) {
      // On the 9 x 7 map hex 20 is column 20 % 9 = 2, row 20 / 9 = 2.
      const int x = static_cast<int>(a) % width;
      const int y = static_cast<int>(a) / width;
      for (std::uint32_t b = 0; b < hexes; ++b) {
        ASSERT_EQ(table.Distance(a, b), HexDistance(x, y, static_cast<int>(b) % width, static_cast<int>(b) / width))
            << width << "x" << height << ": " << a << " to " << b;
      }
    }
  }
}

// One bad side empties the table in both dimensions, even though the other side, 2, is usable. A
// side of exactly kMaxSide is still accepted.
TEST(HexDistanceTableTest, ASideBeyondTheLimitMakesAnEmptyTable) {
  for (const auto& [width, height] : {std::pair{HexDistanceTable::kMaxSide + 1, 2}, std::pair{2, -1}}) {
    const HexDistanceTable table(width, height);
    EXPECT_EQ(table.Width(), 0);
    EXPECT_EQ(table.Height(), 0);
  }
  EXPECT_EQ(HexDistanceTable(HexDistanceTable::kMaxSide, 1).Width(), HexDistanceTable::kMaxSide);
}

}  // namespace
