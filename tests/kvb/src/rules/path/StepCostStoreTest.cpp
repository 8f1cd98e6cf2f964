/*
 * Checks how lists of neighbour costs are stored by key and state, and when they are dropped. Use
 * selects the key that Keep and Find then work on, so it comes before them in every test. A change
 * count or state count that differs from the key's last one makes its old lists unfindable, while
 * switching between keys keeps them as long as the byte budget holds.
 */
#include "kvb/src/rules/path/StepCostStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using micropather::NeighborCost;

constexpr std::uint32_t kStates = 10;

// The list kept for the state as (state, cost) pairs; empty when none is.
std::vector<std::pair<std::uint32_t, float>> Found(const StepCostStore& store, std::uint32_t state) {
  // A kept empty list and a list never kept both come back empty here, so a test that must tell
  // them apart calls Find itself.
  std::vector<std::pair<std::uint32_t, float>> found;
  if (const auto kept = store.Find(state)) {
    for (const NeighborCost& neighbor : *kept) found.emplace_back(neighbor.state, neighbor.cost);
  }
  return found;
}

const std::vector<std::pair<std::uint32_t, float>> kListPairs = {{1, 2.0f}, {3, 4.0f}};

TEST(StepCostStoreTest, AListIsFoundUnderItsKeyUntilTheTablesChange) {
  StepCostStore store;
  const std::vector<NeighborCost> list = {{1, 2.0f}, {3, 4.0f}};
  store.Use(7, 100, kStates);
  store.Keep(2, list);
  EXPECT_EQ(Found(store, 2), kListPairs);
  EXPECT_FALSE(store.Find(3)) << "a state not kept";
  EXPECT_FALSE(store.Find(kStates)) << "a state past the graph";

  store.Use(8, 100, kStates);
  EXPECT_FALSE(store.Find(2)) << "another key has lists of its own";
  store.Use(7, 100, kStates);
  EXPECT_EQ(Found(store, 2), kListPairs) << "and the first key's lists stay beside them";

  store.StopUsing();
  EXPECT_FALSE(store.Find(2));
  // The Use below repeats the earlier key and change count, so a list stored by this call would
  // show up under state 4.
  store.Keep(4, list);
  store.Use(7, 100, kStates);
  EXPECT_FALSE(store.Find(4)) << "nothing is kept while no key is in use";

  store.Use(7, 101, kStates);
  EXPECT_FALSE(store.Find(2)) << "a new change count forgets every list";
}

TEST(StepCostStoreTest, AnEmptyListIsKeptAndAnotherGraphSizeStartsAfresh) {
  StepCostStore store;
  store.Use(1, 0, kStates);
  store.Keep(5, {});
  ASSERT_TRUE(store.Find(5));
  EXPECT_TRUE(store.Find(5)->empty());
  store.Use(1, 0, kStates + 1);
  EXPECT_FALSE(store.Find(5));
}

// A budget of one key's index and one list: a second list would pass it and is not kept,
// and another key forgets the first key's lists.
TEST(StepCostStoreTest, WhatWouldPassTheBudgetIsNotKeptOrForgetsTheOtherKeys) {
  const std::vector<NeighborCost> list = {{1, 2.0f}, {3, 4.0f}};
  const std::size_t indexBytes = kStates * (sizeof(std::uint32_t) + sizeof(std::uint8_t));
  // Ten states take 10 * (4 + 1) = 50 index bytes, so that index and the first list fill the
  // budget exactly.
  StepCostStore store(indexBytes + list.size() * sizeof(NeighborCost));
  store.Use(0, 0, kStates);
  store.Keep(0, list);
  store.Keep(1, list);
  EXPECT_EQ(Found(store, 0), kListPairs);
  EXPECT_FALSE(store.Find(1)) << "a second list passes the budget";
  // Key 1 needs 50 index bytes of its own, which do not fit beside key 0.
  store.Use(1, 0, kStates);
  store.Use(0, 0, kStates);
  EXPECT_FALSE(store.Find(0));

  StepCostStore tooSmall(indexBytes - 1);
  tooSmall.Use(0, 0, kStates);
  tooSmall.Keep(0, list);
  EXPECT_FALSE(tooSmall.Find(0)) << "a key whose index alone passes the budget is not used";
}

}  // namespace
