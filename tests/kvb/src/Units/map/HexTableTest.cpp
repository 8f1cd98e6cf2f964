/*
 * Checks a table of cells indexed by column and then row: its fill value, bounds, resizing, failed
 * allocations and change count. Each test builds its own table, sizes it with Allocate and looks
 * at the cells and sizes afterwards. The last test runs one table through a list of changes in a
 * fixed order, each working on what the one before left.
 */
#include "kvb/src/Units/map/HexTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>
#include <vector>

namespace {

TEST(HexTableTest, CellsAreIndexedByColumnThenRowAndStartCleared) {
  // The fill value -1 cannot be mistaken for a value written below, which run from 0 to 21.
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
  // Reading starts only after all the writes, so two cells that shared storage would show: (2, 1)
  // must still hold 21 and (1, 1) 11.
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
  // 65536 * 8192 is 2^29 cells of 8 bytes, or 2^32 bytes, which wraps to 0 in 32-bit arithmetic.
  EXPECT_THROW(table.Allocate(65536, 8192), std::bad_alloc) << "4 GiB: more than 32 bits can count";
  EXPECT_THROW(table.Allocate(-1, 4), std::bad_alloc);
  // Size and fill value survive three failures, so Allocate may not give up the old cells before
  // it has the new ones.
  ASSERT_EQ(table.Width(), 2);
  EXPECT_EQ(table[1][1], 5);
}

// Whoever keeps answers drawn from a table trusts them while its change count stands
// still: every way of handing out a cell for change counts, even one that changes nothing,
// and reading counts nothing.
TEST(HexTableTest, EveryWayOfHandingOutACellForChangeIsCounted) {
  using Change = std::pair<const char*, std::function<void(HexTable<int>&)>>;
  // Never allocated, so its count is lower than the table's: the swap must still raise the count,
  // and the free after it must count on an empty table.
  HexTable<int> other;
  const std::vector<Change> changes = {
      {"cell", [](HexTable<int>& t) { t[1][1] = 4; }},
      {"update", [](HexTable<int>& t) { t.Update(1, 1, [](int& cell) { cell = 5; }); }},
      {"update off the table", [](HexTable<int>& t) { t.Update(-1, 0, [](int& cell) { cell = 5; }); }},
      {"for each", [](HexTable<int>& t) { t.ForEach([](int&) {}); }},
      {"clear", [](HexTable<int>& t) { t.Clear(); }},
      {"fit the same size", [](HexTable<int>& t) { t.Fit(2, 2); }},
      {"allocate", [](HexTable<int>& t) { t.Allocate(3, 3); }},
      {"swap", [&other](HexTable<int>& t) { t.Swap(other); }},
      {"free", [](HexTable<int>& t) { t.Free(); }},
  };
  HexTable<int> table;
  table.Allocate(2, 2);
  // The const reference selects the reading overloads; table[1][1] on the table itself would count
  // as a change.
  const HexTable<int>& reader = table;
  EXPECT_EQ(reader.At(1, 1) + reader[1][1] + reader.At(-1, 0), 0);
  EXPECT_EQ(table.Changes(), 1u) << "the allocation alone";
  for (const auto& [name, change] : changes) {
    const std::uint64_t before = table.Changes();
    change(table);
    EXPECT_GT(table.Changes(), before) << name;
  }
}

}  // namespace
