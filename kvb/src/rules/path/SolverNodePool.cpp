/*
 * Stores search nodes and finds them by state. A state below blockSize_ is its own node index;
 * higher ones are appended behind that block and found through a hash table with linear probing.
 * Neighbour lists lie end to end in one cache of fixed capacity, and Clear retires the first block
 * by raising a generation number instead of wiping it.
 */
#include "kvb/src/rules/path/SolverNodePool.h"

#include <algorithm>
#include <bit>

SolverNodePool::SolverNodePool(std::uint32_t blockSize, std::uint32_t typicalNeighbors)
    : blockSize_(std::max<std::uint32_t>(blockSize, 1)),
      nodes_(blockSize_),
      neighborCacheCapacity_(static_cast<std::size_t>(blockSize_) * typicalNeighbors) {
  neighborCache_.reserve(neighborCacheCapacity_);
}

std::size_t SolverNodePool::SlotOf(std::uint32_t state) const {
  // The mask needs a power-of-two table. With 16 slots, state 1000 gives 1000 ^ 62 = 982, so slot
  // 6.
  return (state ^ (state >> tableBits_)) & (table_.size() - 1);
}

std::size_t SolverNodePool::FindSlot(std::uint32_t state) const {
  const std::size_t mask = table_.size() - 1;
  std::size_t slot = SlotOf(state);
  while (table_[slot] != kEmptySlot && nodes_[table_[slot]].state != state) slot = (slot + 1) & mask;
  return slot;
}

std::uint32_t SolverNodePool::Find(std::uint32_t state) const {
  if (state < blockSize_) return Exists(state) ? state : SolverNode::kNone;
  return table_.empty() ? SolverNode::kNone : table_[FindSlot(state)];
}

std::uint32_t SolverNodePool::GetOtherNode(std::uint32_t state) {
  // FindSlot needs a table with at least one empty slot, or its probing has no end.
  if (table_.empty()) GrowTable();
  const std::size_t slot = FindSlot(state);
  if (table_[slot] != kEmptySlot) return table_[slot];
  if (nodes_.size() == nodes_.capacity()) nodes_.reserve(nodes_.size() + blockSize_);
  nodes_.emplace_back();
  const auto index = MakeNode(static_cast<std::uint32_t>(nodes_.size() - 1), state);
  table_[slot] = index;
  // Keeps the table at most half full: with 16 slots, the ninth node beyond the first block
  // doubles it to 32.
  if ((nodes_.size() - blockSize_) * 2 > table_.size()) GrowTable();
  return index;
}

void SolverNodePool::GrowTable() {
  table_.assign(std::max<std::size_t>(table_.size() * 2, 16), kEmptySlot);
  tableBits_ = static_cast<unsigned>(std::countr_zero(table_.size()));
  for (auto index = static_cast<std::uint32_t>(blockSize_); index < nodes_.size(); ++index) {
    table_[FindSlot(nodes_[index].state)] = index;
  }
}

std::int32_t SolverNodePool::PushNeighbors(std::span<const NodeNeighbor> neighbors) {
  // A list that does not fit is refused whole. Staying within the reserved capacity also means
  // that adding lists never moves those already stored.
  if (neighborCache_.size() + neighbors.size() > neighborCacheCapacity_) return -1;
  const auto start = static_cast<std::int32_t>(neighborCache_.size());
  neighborCache_.insert(neighborCache_.end(), neighbors.begin(), neighbors.end());
  return start;
}

void SolverNodePool::Clear() {
  if (allocated_ == 0) return;
  if (++generation_ == 0) {
    // The generation wrapped: mark every node of the first block as gone for good.
    for (std::uint32_t index = 0; index < blockSize_; ++index) nodes_[index].generation = 0;
    generation_ = 1;
  }
  if (nodes_.size() > blockSize_) {
    nodes_.resize(blockSize_);
    nodes_.shrink_to_fit();
    table_.clear();
  }
  allocated_ = 0;
  neighborCache_.clear();
}
