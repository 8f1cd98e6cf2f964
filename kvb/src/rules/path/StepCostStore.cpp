#include "kvb/src/rules/path/StepCostStore.h"

#include <limits>

std::size_t StepCostStore::IndexBytes(std::size_t stateCount) {
  return stateCount * (sizeof(std::uint32_t) + sizeof(std::uint8_t));
}

void StepCostStore::Use(std::uint64_t costKey, std::uint64_t tableChanges, std::uint32_t stateCount) {
  if (tableChanges_ != tableChanges) Clear();
  if (!lists_.contains(costKey) && keptBytes_ + IndexBytes(stateCount) > maxBytes_) Clear();
  tableChanges_ = tableChanges;
  KeyLists& lists = lists_[costKey];
  if (lists.starts.size() != stateCount) {
    keptBytes_ -= IndexBytes(lists.starts.size()) + lists.pooled.size() * sizeof(micropather::NeighborCost);
    lists.starts.assign(stateCount, KeyLists::kUnknown);
    lists.lengths.assign(stateCount, 0);
    lists.pooled.clear();
    keptBytes_ += IndexBytes(stateCount);
  }
  inUse_ = &lists;
}

void StepCostStore::Clear() {
  lists_.clear();
  keptBytes_ = 0;
  tableChanges_.reset();
  inUse_ = nullptr;
}

std::optional<std::span<const micropather::NeighborCost>> StepCostStore::Find(std::uint32_t state) const {
  if (!inUse_ || state >= inUse_->starts.size()) return std::nullopt;
  const std::uint32_t start = inUse_->starts[state];
  if (start == KeyLists::kUnknown) return std::nullopt;
  return std::span(inUse_->pooled).subspan(start, inUse_->lengths[state]);
}

void StepCostStore::Keep(std::uint32_t state, std::span<const micropather::NeighborCost> neighbors) {
  if (!inUse_ || state >= inUse_->starts.size()) return;
  const std::size_t bytes = neighbors.size() * sizeof(micropather::NeighborCost);
  // A list too long for its length, or past what the pool's starts can count, is not kept.
  if (neighbors.size() > std::numeric_limits<std::uint8_t>::max() || keptBytes_ + bytes > maxBytes_) return;
  if (inUse_->pooled.size() + neighbors.size() >= KeyLists::kUnknown) return;
  inUse_->starts[state] = static_cast<std::uint32_t>(inUse_->pooled.size());
  inUse_->lengths[state] = static_cast<std::uint8_t>(neighbors.size());
  inUse_->pooled.insert(inUse_->pooled.end(), neighbors.begin(), neighbors.end());
  keptBytes_ += bytes;
}
