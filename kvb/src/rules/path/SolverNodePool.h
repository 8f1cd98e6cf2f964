#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

// One node of the path search. A node keeps its neighbour list (in the pool's neighbour
// cache) across searches; the search fields are valid only while frame is the number of
// the search under way.
struct SolverNode {
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

  std::uint32_t state = 0;
  float costFromStart = 0;
  float estimateToGoal = 0;
  // costFromStart + estimateToGoal, or the largest float when either part is that large.
  float totalCost = 0;
  // The node this one is reached from; kNone for the start.
  std::uint32_t parent = kNone;
  // The search that last initialised the node.
  std::uint32_t frame = 0;
  // -1 while the neighbours are not known.
  std::int32_t neighborCount = -1;
  // Start of the node's list in the neighbour cache; -1 when not cached.
  std::int32_t neighborCacheIndex = -1;
  // Position in the open heap; -1 when not in it.
  std::int32_t heapIndex = -1;
  bool inOpen = false;
  bool inClosed = false;

  // Sets the search fields for a search; the neighbour list stays.
  void Init(std::uint32_t searchFrame, std::uint32_t nodeState, float cost, float estimate, std::uint32_t parentNode);
  void SetCosts(float cost, float estimate);
};

// A neighbour of a node with the cost of the step to it.
struct NodeNeighbor {
  std::uint32_t node;
  float cost;
};

// The nodes of the path solver, found by state, and their neighbour lists. Nodes are
// numbered in the order they were made and live until Clear; storage grows a block of
// blockSize nodes at a time, so a search allocates nothing per node once the pool has
// grown to the graph. The neighbour cache has room for blockSize x typicalNeighbors
// entries; a list that no longer fits is not cached.
class SolverNodePool {
public:
  SolverNodePool(std::uint32_t blockSize, std::uint32_t typicalNeighbors);

  SolverNode& Node(std::uint32_t index) { return nodes_[index]; }
  const SolverNode& Node(std::uint32_t index) const { return nodes_[index]; }

  // The node of the state, made when the state has none. Its search fields are set to the
  // given values when it is new or was last initialised by another search.
  std::uint32_t GetNode(std::uint32_t frame, std::uint32_t state, float cost, float estimate, std::uint32_t parent);
  // The node of the state; SolverNode::kNone when there is none.
  std::uint32_t Find(std::uint32_t state) const;

  // Stores a neighbour list; its start in the cache, or -1 when it does not fit.
  std::int32_t PushNeighbors(std::span<const NodeNeighbor> neighbors);
  std::span<const NodeNeighbor> CachedNeighbors(std::int32_t start, std::int32_t count) const {
    return {neighborCache_.data() + start, static_cast<std::size_t>(count)};
  }

  // Forgets every node and neighbour list; storage above the first block is given back.
  void Clear();

  std::uint32_t BlockSize() const { return blockSize_; }
  std::uint32_t AllocatedCount() const { return static_cast<std::uint32_t>(nodes_.size()); }

private:
  static constexpr std::uint32_t kEmptySlot = SolverNode::kNone;

  std::size_t SlotOf(std::uint32_t state) const;
  std::size_t FindSlot(std::uint32_t state) const;
  void GrowTable();
  void Insert(std::uint32_t node);

  std::uint32_t blockSize_;
  std::vector<SolverNode> nodes_;
  // Open addressing with linear probing, kept at most half full. A state hashes to itself
  // folded to the table's width, so the dense states of a map fall each into its own slot.
  std::vector<std::uint32_t> table_;
  std::size_t initialTableSize_;
  unsigned tableBits_ = 0;
  std::vector<NodeNeighbor> neighborCache_;
  std::size_t neighborCacheCapacity_;
};

inline void SolverNode::SetCosts(float cost, float estimate) {
  constexpr float kInfinite = std::numeric_limits<float>::max();
  costFromStart = cost;
  estimateToGoal = estimate;
  totalCost = cost >= kInfinite || estimate >= kInfinite ? kInfinite : cost + estimate;
}

inline void SolverNode::Init(std::uint32_t searchFrame, std::uint32_t nodeState, float cost, float estimate,
                             std::uint32_t parentNode) {
  frame = searchFrame;
  state = nodeState;
  SetCosts(cost, estimate);
  parent = parentNode;
  inOpen = false;
  inClosed = false;
}

inline std::size_t SolverNodePool::SlotOf(std::uint32_t state) const {
  return (state ^ (state >> tableBits_)) & (table_.size() - 1);
}

inline std::size_t SolverNodePool::FindSlot(std::uint32_t state) const {
  const std::size_t mask = table_.size() - 1;
  std::size_t slot = SlotOf(state);
  while (table_[slot] != kEmptySlot && nodes_[table_[slot]].state != state) slot = (slot + 1) & mask;
  return slot;
}

inline std::uint32_t SolverNodePool::Find(std::uint32_t state) const { return table_[FindSlot(state)]; }

inline std::uint32_t SolverNodePool::GetNode(std::uint32_t frame, std::uint32_t state, float cost, float estimate,
                                             std::uint32_t parent) {
  const std::size_t slot = FindSlot(state);
  std::uint32_t index = table_[slot];
  if (index != kEmptySlot) {
    SolverNode& node = nodes_[index];
    if (node.frame != frame) node.Init(frame, state, cost, estimate, parent);
    return index;
  }
  if (nodes_.size() == nodes_.capacity()) nodes_.reserve(nodes_.size() + blockSize_);
  index = static_cast<std::uint32_t>(nodes_.size());
  nodes_.emplace_back().Init(frame, state, cost, estimate, parent);
  if ((nodes_.size() * 2) > table_.size()) {
    GrowTable();
  } else {
    table_[slot] = index;
  }
  return index;
}
