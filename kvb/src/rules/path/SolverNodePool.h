#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "kvb/src/rules/path/InfiniteCost.h"

// What one search knows of a node, valid only while frame is the number of the search under
// way; such a node is open or closed.
struct SearchRecord {
  // The search that last reached the node; 0 for none.
  std::uint32_t frame = 0;
  float costFromStart = 0;
  float estimateToGoal = 0;
  // The node this one is reached from; SolverNode::kNone for the start.
  std::uint32_t parent = std::numeric_limits<std::uint32_t>::max();

  // costFromStart + estimateToGoal, or the largest float when either part is that large.
  float TotalCost() const;
};

// One node of the path search: what the last search that reached it knows of it, and what
// the pool keeps across searches, its state and its neighbour list (in the pool's
// neighbour cache). 32 bytes, so that a search finds everything of a node in one cache line.
struct alignas(32) SolverNode {
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

  SearchRecord search{};
  std::uint32_t state = 0;
  // -1 while the neighbours are not known.
  std::int32_t neighborCount = -1;
  // Start of the node's list in the neighbour cache; -1 when not cached.
  std::int32_t neighborCacheIndex = -1;
  // The pool's generation the node was made in: a node of an older one does not exist.
  std::uint16_t generation = 0;
};

// A neighbour of a node with the cost of the step to it.
struct NodeNeighbor {
  std::uint32_t node;
  float cost;
};

// The nodes of the path solver, found by state, with their neighbour lists, kept until
// Clear. The first block of blockSize nodes is made with the pool
// and holds the node of each state below blockSize at the state's own place (the states of
// a map are its hexes, so neighbouring hexes lie near each other in memory). Nodes of
// other states follow it, found through a hash table, in blocks of blockSize. Clearing
// marks every node as gone by starting a new generation, without touching them. The
// neighbour cache has room for blockSize x typicalNeighbors entries; a list that no longer
// fits is not cached.
class SolverNodePool {
public:
  SolverNodePool(std::uint32_t blockSize, std::uint32_t typicalNeighbors);

  SolverNode& Node(std::uint32_t index) { return nodes_[index]; }
  const SolverNode& Node(std::uint32_t index) const { return nodes_[index]; }
  // Every node by index; they stay in place until a new state is given a node.
  std::span<SolverNode> Nodes() { return nodes_; }

  // The node of the state, made when the state has none; a new node belongs to no search
  // (frame 0).
  std::uint32_t GetNode(std::uint32_t state);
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

private:
  static constexpr std::uint32_t kEmptySlot = SolverNode::kNone;

  bool Exists(std::uint32_t index) const { return nodes_[index].generation == generation_; }
  std::uint32_t MakeNode(std::uint32_t index, std::uint32_t state);
  std::size_t SlotOf(std::uint32_t state) const;
  std::size_t FindSlot(std::uint32_t state) const;
  std::uint32_t GetOtherNode(std::uint32_t state);
  void GrowTable();

  std::uint32_t blockSize_;
  std::uint16_t generation_ = 1;
  // The nodes made since the last Clear.
  std::uint32_t allocated_ = 0;
  std::vector<SolverNode> nodes_;
  // The nodes of states from blockSize up: open addressing with linear probing, kept at
  // most half full; empty until such a state turns up.
  std::vector<std::uint32_t> table_;
  unsigned tableBits_ = 0;
  std::vector<NodeNeighbor> neighborCache_;
  std::size_t neighborCacheCapacity_;
};

inline float SearchRecord::TotalCost() const {
  return costFromStart >= kInfiniteCost || estimateToGoal >= kInfiniteCost ? kInfiniteCost : costFromStart + estimateToGoal;
}

inline std::uint32_t SolverNodePool::MakeNode(std::uint32_t index, std::uint32_t state) {
  nodes_[index] = SolverNode{.state = state, .generation = generation_};
  ++allocated_;
  return index;
}

inline std::uint32_t SolverNodePool::GetNode(std::uint32_t state) {
  if (state >= blockSize_) return GetOtherNode(state);
  if (!Exists(state)) MakeNode(state, state);
  return state;
}
