#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "kvb/src/rules/path/SolverOpenHeap.h"

namespace {

// The open set's rules written out plainly: a 1-based binary heap of (total, node) compared
// as floats, a parent staying above an equal child, the left child taken unless the right
// one is strictly cheaper.
class PlainHeap {
public:
  bool IsEmpty() const { return entries_.size() == 1; }
  bool Contains(std::uint32_t node) const {
    for (std::size_t index = 1; index < entries_.size(); ++index) {
      if (entries_[index].second == node) return true;
    }
    return false;
  }
  void Push(std::uint32_t node, float total) {
    entries_.push_back({total, node});
    SiftUp(entries_.size() - 1);
  }
  std::uint32_t Pop() {
    const std::uint32_t top = entries_[1].second;
    entries_[1] = entries_.back();
    entries_.pop_back();
    if (!IsEmpty()) SiftDown(1);
    return top;
  }
  void Update(std::uint32_t node, float total) {
    for (std::size_t index = 1; index < entries_.size(); ++index) {
      if (entries_[index].second == node) {
        entries_[index].first = total;
        SiftUp(index);
        return;
      }
    }
  }
  void Clear() { entries_.resize(1); }

private:
  void SiftUp(std::size_t index) {
    while (index > 1 && entries_[index / 2].first > entries_[index].first) {
      std::swap(entries_[index / 2], entries_[index]);
      index /= 2;
    }
  }
  void SiftDown(std::size_t index) {
    for (;;) {
      std::size_t choice = index;
      const std::size_t left = 2 * index;
      const std::size_t right = left + 1;
      if (left < entries_.size() && entries_[choice].first > entries_[left].first) choice = left;
      if (right < entries_.size() && entries_[choice].first > entries_[right].first) choice = right;
      if (choice == index) return;
      std::swap(entries_[choice], entries_[index]);
      index = choice;
    }
  }

  std::vector<std::pair<float, std::uint32_t>> entries_{{0.0f, 0}};
};

// Many equal totals, either sign, both zeros and the largest float: the heap takes nodes out
// in exactly the plain heap's order through pushes, pops, cost decreases and clears.
TEST(SolverOpenHeapTest, TakesNodesOutInThePlainHeapsOrder) {
  const float totals[] = {-3.5f, -1.0f, -0.0f, 0.0f, 1.0f, 1.0f, 2.0f, 2.0f, 2.0f, 7.25f,
                          std::numeric_limits<float>::max()};
  constexpr std::uint32_t kNodes = 300;
  std::mt19937 draws(20261214);
  SolverOpenHeap heap;
  heap.MakeRoomFor(kNodes);
  PlainHeap plain;
  std::vector<float> totalOf(kNodes, 0.0f);
  for (int step = 0; step < 200000; ++step) {
    const std::uint32_t node = draws() % kNodes;
    const float total = totals[draws() % std::size(totals)];
    const unsigned what = draws() % 100;
    ASSERT_EQ(heap.Contains(node), plain.Contains(node)) << "step " << step;
    if (what < 45) {
      if (plain.Contains(node)) continue;
      heap.Push(node, total);
      plain.Push(node, total);
      totalOf[node] = total;
    } else if (what < 90) {
      if (plain.IsEmpty()) continue;
      ASSERT_EQ(heap.Pop(), plain.Pop()) << "step " << step;
    } else if (what < 99) {
      if (!plain.Contains(node) || !(total < totalOf[node])) continue;
      heap.Update(node, total);
      plain.Update(node, total);
      totalOf[node] = total;
    } else {
      heap.Clear();
      plain.Clear();
    }
    ASSERT_EQ(heap.IsEmpty(), plain.IsEmpty()) << "step " << step;
  }
}

}  // namespace
