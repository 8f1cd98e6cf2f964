#include "kvb/src/rules/path/SolverNodePool.h"

#include <algorithm>
#include <bit>

namespace {

// The table size for a count of nodes: a power of two at least twice the count.
std::size_t TableSizeFor(std::size_t nodes) { return std::bit_ceil(std::max<std::size_t>(nodes * 2, 16)); }

}  // namespace

SolverNodePool::SolverNodePool(std::uint32_t blockSize, std::uint32_t typicalNeighbors)
    : blockSize_(std::max<std::uint32_t>(blockSize, 1)),
      initialTableSize_(TableSizeFor(blockSize_)),
      neighborCacheCapacity_(static_cast<std::size_t>(blockSize_) * typicalNeighbors) {
  nodes_.reserve(blockSize_);
  table_.assign(initialTableSize_, kEmptySlot);
  tableBits_ = static_cast<unsigned>(std::countr_zero(initialTableSize_));
  neighborCache_.reserve(neighborCacheCapacity_);
}

std::int32_t SolverNodePool::PushNeighbors(std::span<const NodeNeighbor> neighbors) {
  if (neighborCache_.size() + neighbors.size() > neighborCacheCapacity_) return -1;
  const auto start = static_cast<std::int32_t>(neighborCache_.size());
  neighborCache_.insert(neighborCache_.end(), neighbors.begin(), neighbors.end());
  return start;
}

void SolverNodePool::GrowTable() {
  table_.assign(table_.size() * 2, kEmptySlot);
  tableBits_ = static_cast<unsigned>(std::countr_zero(table_.size()));
  for (std::uint32_t node = 0; node < nodes_.size(); ++node) Insert(node);
}

void SolverNodePool::Insert(std::uint32_t node) { table_[FindSlot(nodes_[node].state)] = node; }

void SolverNodePool::Clear() {
  if (nodes_.capacity() > blockSize_) {
    nodes_ = std::vector<SolverNode>();
    nodes_.reserve(blockSize_);
  } else {
    nodes_.clear();
  }
  if (table_.size() != initialTableSize_) {
    table_.assign(initialTableSize_, kEmptySlot);
    tableBits_ = static_cast<unsigned>(std::countr_zero(initialTableSize_));
  } else {
    std::fill(table_.begin(), table_.end(), kEmptySlot);
  }
  neighborCache_.clear();
}
