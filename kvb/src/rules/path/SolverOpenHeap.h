#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "kvb/src/rules/path/SolverNodePool.h"

// The open set of one search: a binary min-heap on the nodes' total cost, 1-based, in which
// every node keeps its heap position, so that a cost decrease is one sift-up. Each entry
// carries the node's total cost beside its index so that comparisons stay inside the heap.
// Ties are broken by position only: a parent stays above an equal child, and a left child
// rises before an equal right one; the order in which paths of equal cost are found depends
// on it.
class SolverOpenHeap {
public:
  explicit SolverOpenHeap(SolverNodePool& pool);

  // Forgets every entry (the nodes keep their marks: a new search re-initialises them).
  void Clear();
  bool IsEmpty() const { return last_ == 0; }

  void Push(std::uint32_t node);
  // Takes the node of least total cost out of the heap.
  std::uint32_t Pop();
  // Restores the heap after the node's total cost went down.
  void Update(std::uint32_t node);

private:
  struct Entry {
    float totalCost;
    std::uint32_t node;
  };
  // Above every total, so that a missing right child is never taken.
  static constexpr Entry kBeyondLast{std::numeric_limits<float>::infinity(), SolverNode::kNone};

  void Place(std::size_t index, Entry entry);
  void SiftUp(std::size_t index);
  void SiftDown(std::size_t index);

  SolverNodePool& pool_;
  // Entries 1 to last_; entry 0 is unused and entry last_ + 1 is always kBeyondLast.
  std::vector<Entry> entries_;
  std::size_t last_ = 0;
};

inline SolverOpenHeap::SolverOpenHeap(SolverNodePool& pool) : pool_(pool) { Clear(); }

inline void SolverOpenHeap::Clear() {
  last_ = 0;
  entries_.assign(2, kBeyondLast);
}

inline void SolverOpenHeap::Place(std::size_t index, Entry entry) {
  entries_[index] = entry;
  pool_.Node(entry.node).heapIndex = static_cast<std::int32_t>(index);
}

inline void SolverOpenHeap::SiftUp(std::size_t index) {
  const Entry moving = entries_[index];
  while (index > 1 && entries_[index / 2].totalCost > moving.totalCost) {
    Place(index, entries_[index / 2]);
    index /= 2;
  }
  Place(index, moving);
}

// The child taken is the left one unless the right one is strictly cheaper, and the move
// happens only when that child is strictly cheaper than the entry sinking: the same choice
// as comparing the entry with the left child first and the better of the two with the right.
inline void SolverOpenHeap::SiftDown(std::size_t index) {
  const Entry moving = entries_[index];
  for (std::size_t child = index * 2; child <= last_; child = index * 2) {
    child += entries_[child].totalCost > entries_[child + 1].totalCost ? 1 : 0;
    if (!(moving.totalCost > entries_[child].totalCost)) break;
    Place(index, entries_[child]);
    index = child;
  }
  Place(index, moving);
}

inline void SolverOpenHeap::Push(std::uint32_t node) {
  SolverNode& pushed = pool_.Node(node);
  pushed.inOpen = true;
  entries_[++last_] = {pushed.totalCost, node};
  if (entries_.size() <= last_ + 1) {
    entries_.push_back(kBeyondLast);
  } else {
    entries_[last_ + 1] = kBeyondLast;
  }
  SiftUp(last_);
}

inline std::uint32_t SolverOpenHeap::Pop() {
  const std::uint32_t top = entries_[1].node;
  SolverNode& popped = pool_.Node(top);
  popped.inOpen = false;
  popped.heapIndex = -1;
  entries_[1] = entries_[last_];
  entries_[last_--] = kBeyondLast;
  if (last_ > 0) SiftDown(1);
  return top;
}

inline void SolverOpenHeap::Update(std::uint32_t node) {
  const SolverNode& updated = pool_.Node(node);
  const auto index = static_cast<std::size_t>(updated.heapIndex);
  entries_[index].totalCost = updated.totalCost;
  SiftUp(index);
}
