#include "kvb/src/Units/map/HexTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <new>

namespace {

TEST(HexTableTest, CellsAreIndexedByColumnThenRowAndStartCleared) {
  HexTable<int> table(-1);
  table.Allocate(3, 2);
  ASSERT_EQ(table.Width(), 3);
  ASSERT_EQ(table.Height(), 2);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 2; ++y) {
      EXPECT_EQ(table[x][y], -1);
      table[x][y] = 10 * x + y;
    }
  }
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 2; ++y) EXPECT_EQ(table[x][y], 10 * x + y) << x << ", " << y;
  }
  table.Clear();
  EXPECT_EQ(table[2][1], -1);
  EXPECT_TRUE(table.Contains(2, 1));
  EXPECT_FALSE(table.Contains(3, 0));
  EXPECT_FALSE(table.Contains(0, -1));
}

TEST(HexTableTest, ReallocatingReplacesEveryCellWithTheNewSize) {
  HexTable<int> table;
  table.Allocate(30, 40);
  table[29][39] = 7;
  table.Allocate(5, 3);
  EXPECT_EQ(table.Width(), 5);
  EXPECT_EQ(table.Height(), 3);
  EXPECT_EQ(table[4][2], 0);
  table.Free();
  EXPECT_EQ(table.Width(), 0);
  EXPECT_EQ(table.Height(), 0);
}

TEST(HexTableTest, ASizeBeyondMemoryFailsAsAnAllocationAndKeepsTheTable) {
  HexTable<long long> table(5);
  table.Allocate(2, 2);
  EXPECT_THROW(table.Allocate(INT_MAX, INT_MAX), std::bad_alloc);
  EXPECT_THROW(table.Allocate(65536, 8192), std::bad_alloc) << "4 GiB: more than 32 bits can count";
  EXPECT_THROW(table.Allocate(-1, 4), std::bad_alloc);
  ASSERT_EQ(table.Width(), 2);
  EXPECT_EQ(table[1][1], 5);
}

}  // namespace
