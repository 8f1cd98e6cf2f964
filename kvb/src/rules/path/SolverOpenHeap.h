#pragma once

#include <cstdint>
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
  bool IsEmpty() const { return entries_.size() == 1; }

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

  void Place(std::size_t index, Entry entry);
  void SiftUp(std::size_t index);
  void SiftDown(std::size_t index);

  SolverNodePool& pool_;
  // Entry 0 is a placeholder, so the heap is empty at size 1.
  std::vector<Entry> entries_;
};

inline SolverOpenHeap::SolverOpenHeap(SolverNodePool& pool) : pool_(pool) { entries_.push_back({0, SolverNode::kNone}); }

inline void SolverOpenHeap::Clear() { entries_.resize(1); }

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

inline void SolverOpenHeap::SiftDown(std::size_t index) {
  const Entry moving = entries_[index];
  const std::size_t size = entries_.size();
  for (;;) {
    std::size_t choice = index;
    float choiceCost = moving.totalCost;
    const std::size_t left = index * 2;
    if (left < size && choiceCost > entries_[left].totalCost) {
      choice = left;
      choiceCost = entries_[left].totalCost;
    }
    if (left + 1 < size && choiceCost > entries_[left + 1].totalCost) choice = left + 1;
    if (choice == index) break;
    Place(index, entries_[choice]);
    index = choice;
  }
  Place(index, moving);
}

inline void SolverOpenHeap::Push(std::uint32_t node) {
  SolverNode& pushed = pool_.Node(node);
  pushed.inOpen = true;
  entries_.push_back({pushed.totalCost, node});
  SiftUp(entries_.size() - 1);
}

inline std::uint32_t SolverOpenHeap::Pop() {
  const std::uint32_t top = entries_[1].node;
  SolverNode& popped = pool_.Node(top);
  popped.inOpen = false;
  popped.heapIndex = -1;
  const Entry last = entries_.back();
  entries_.pop_back();
  if (entries_.size() > 1) {
    entries_[1] = last;
    SiftDown(1);
  }
  return top;
}

inline void SolverOpenHeap::Update(std::uint32_t node) {
  const SolverNode& updated = pool_.Node(node);
  const auto index = static_cast<std::size_t>(updated.heapIndex);
  entries_[index].totalCost = updated.totalCost;
  SiftUp(index);
}
