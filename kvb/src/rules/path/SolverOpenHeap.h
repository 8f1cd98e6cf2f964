#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "kvb/src/rules/path/SolverNodePool.h"

// The open set of one search: a binary min-heap on the nodes' total cost, 1-based, in which
// every node's heap position is kept, so that a cost decrease is one sift-up. Each entry
// carries the node's total cost beside its index so that comparisons stay inside the heap,
// as an integer key in the same order (integers compare with less delay than floats on the
// chain of loads and comparisons a sift-down is). The positions are kept in an array of
// their own, by node; a node is open while it has one.
// Ties are broken by position only: a parent stays above an equal child, and a left child
// rises before an equal right one; the order in which paths of equal cost are found depends
// on it.
class SolverOpenHeap {
public:
  SolverOpenHeap();

  // Takes every node out.
  void Clear();
  bool IsEmpty() const { return last_ == 0; }
  bool Contains(std::uint32_t node) const { return node < positions_.size() && positions_[node] != 0; }

  // Makes room for the nodes below nodeCount; a node pushed must be one of them, so that a
  // push needs no size check.
  void MakeRoomFor(std::size_t nodeCount) {
    if (nodeCount > positions_.size()) Grow(nodeCount);
  }
  // Puts a node that is not in the heap in.
  void Push(std::uint32_t node, float totalCost);
  // Takes the node of least total cost out of the heap.
  std::uint32_t Pop();
  // Restores the heap after the total cost of a node in it went down.
  void Update(std::uint32_t node, float totalCost);

private:
  // An entry: the key in the high half, the node in the low one. One integer, so that
  // moving an entry takes one register.
  using Entry = std::uint64_t;
  static Entry MakeEntry(std::uint32_t key, std::uint32_t node) { return Entry{key} << 32 | node; }
  static std::uint32_t KeyOf(Entry entry) { return static_cast<std::uint32_t>(entry >> 32); }
  static std::uint32_t NodeOf(Entry entry) { return static_cast<std::uint32_t>(entry); }

  // Keys of real costs lie strictly between these two.
  static constexpr std::uint32_t kBelowEveryKey = 0;
  static constexpr std::uint32_t kAboveEveryKey = 0xFF800000u;  // the key of infinity
  // Entry 0, above the root: sifting up stops below it without a bounds test.
  static constexpr Entry kBeforeFirst = Entry{kBelowEveryKey} << 32 | SolverNode::kNone;
  // Every entry after the last, so that a missing right child is never taken.
  static constexpr Entry kBeyondLast = Entry{kAboveEveryKey} << 32 | SolverNode::kNone;

  // A key that orders as the cost does, equal costs giving equal keys: the float's bits
  // with the sign bit set for a cost of 0 or more, all bits flipped for a negative cost.
  // No key reaches either bound: infinity, and a positive not-a-number, take the key of
  // the largest float.
  static std::uint32_t OrderKey(float cost);
  static void Place(Entry* entries, std::uint32_t* positions, std::size_t index, Entry entry);
  // Makes room for the positions of nodeCount nodes, and for the entries of a heap holding
  // every node with a position.
  void Grow(std::size_t nodeCount);
  void SiftUp(std::size_t index);
  // Sinks the entry at index in a heap whose last entry is at last.
  void SiftDown(std::size_t index, std::size_t last);

  // Entries 1 to last_, kBeforeFirst before them, kBeyondLast in every place after them.
  std::vector<Entry> entries_;
  std::size_t last_ = 0;
  // By node: its position, 0 when not in the heap.
  std::vector<std::uint32_t> positions_;
};

inline void SolverOpenHeap::Clear() {
  for (std::size_t index = 1; index <= last_; ++index) {
    positions_[NodeOf(entries_[index])] = 0;
    entries_[index] = kBeyondLast;
  }
  last_ = 0;
}

inline std::uint32_t SolverOpenHeap::OrderKey(float cost) {
  constexpr std::uint32_t kLargestFloatKey = kAboveEveryKey - 1;
  // Adding 0 turns -0 into +0, which it equals.
  const auto bits = std::bit_cast<std::uint32_t>(cost + 0.0f);
  return std::min((bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u, kLargestFloatKey);
}

inline void SolverOpenHeap::Place(Entry* entries, std::uint32_t* positions, std::size_t index, Entry entry) {
  entries[index] = entry;
  positions[NodeOf(entry)] = static_cast<std::uint32_t>(index);
}

inline void SolverOpenHeap::SiftUp(std::size_t index) {
  Entry* const entries = entries_.data();
  std::uint32_t* const positions = positions_.data();
  const Entry moving = entries[index];
  while (KeyOf(entries[index / 2]) > KeyOf(moving)) {
    Place(entries, positions, index, entries[index / 2]);
    index /= 2;
  }
  Place(entries, positions, index, moving);
}

// The child taken is the left one unless the right one is strictly cheaper, and the move
// happens only when that child is strictly cheaper than the entry sinking: the same choice
// as comparing the entry with the left child first and the better of the two with the right.
// The entry sinking was the last, among the dearest, so it mostly sinks to a leaf (on the
// path workload two pops in three): stopping early is laid out as the rare case.
inline void SolverOpenHeap::SiftDown(std::size_t index, std::size_t last) {
  Entry* const entries = entries_.data();
  std::uint32_t* const positions = positions_.data();
  const Entry moving = entries[index];
  for (std::size_t child = index * 2; child <= last; child = index * 2) {
    child += KeyOf(entries[child]) > KeyOf(entries[child + 1]) ? 1 : 0;
    if (KeyOf(moving) <= KeyOf(entries[child])) [[unlikely]] break;
    Place(entries, positions, index, entries[child]);
    index = child;
  }
  Place(entries, positions, index, moving);
}

// The size is read into a local first: a store to an entry could alias last_ (both are
// 64-bit unsigned), which would make the compiler read last_ again after every store.
inline void SolverOpenHeap::Push(std::uint32_t node, float totalCost) {
  const std::size_t last = ++last_;
  entries_[last] = MakeEntry(OrderKey(totalCost), node);
  SiftUp(last);
}

inline std::uint32_t SolverOpenHeap::Pop() {
  Entry* const entries = entries_.data();
  const std::size_t last = last_--;
  const std::uint32_t top = NodeOf(entries[1]);
  positions_[top] = 0;
  entries[1] = entries[last];
  entries[last] = kBeyondLast;
  if (last > 1) SiftDown(1, last - 1);
  return top;
}

inline void SolverOpenHeap::Update(std::uint32_t node, float totalCost) {
  const std::size_t index = positions_[node];
  entries_[index] = MakeEntry(OrderKey(totalCost), node);
  SiftUp(index);
}
