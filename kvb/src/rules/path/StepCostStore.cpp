/*
 * Keeps priced neighbour lists per cost key and hands them back by state. Use comes first: it
 * points inUse_ at the key's lists, and Find and Keep do nothing while that pointer is null. The
 * lists of one key lie end to end in one pool, with a start and a length for each state.
 */
#include "kvb/src/rules/path/StepCostStore.h"

#include <algorithm>
#include <limits>

std::size_t StepCostStore::IndexBytes(std::size_t stateCount) {
  return stateCount * (sizeof(std::uint32_t) + sizeof(std::uint8_t));
}

std::size_t StepCostStore::Bytes(const KeyLists& lists) {
  return IndexBytes(lists.starts.size()) + lists.pooled.capacity() * sizeof(micropather::NeighborCost);
}

void StepCostStore::Use(std::uint64_t costKey, std::uint64_t tableChanges, std::uint32_t stateCount) {
  // Cleared first, so that the early return below leaves no key in use and Forget cannot leave a
  // dangling pointer.
  inUse_ = nullptr;
  if (tableChanges_ != tableChanges) Clear();
  tableChanges_ = tableChanges;
  auto found = lists_.find(costKey);
  if (found != lists_.end() && found->second.starts.size() != stateCount) {
    Forget(found);
    found = lists_.end();
  }
  if (found == lists_.end()) {
    const std::size_t bytes = IndexBytes(stateCount);
    if (bytes > maxBytes_) return;
    if (keptBytes_ + bytes > maxBytes_) {
      Clear();
      // Clear has just reset the change count; without this the next Use would forget everything
      // again.
      tableChanges_ = tableChanges;
    }
    found = lists_.emplace(costKey, KeyLists(stateCount)).first;
    keptBytes_ += bytes;
  }
  // The pointer survives later insertions, since an unordered_map does not move its elements when
  // it rehashes.
  inUse_ = &found->second;
}

void StepCostStore::Forget(std::unordered_map<std::uint64_t, KeyLists>::iterator found) {
  keptBytes_ -= Bytes(found->second);
  lists_.erase(found);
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
  // The span points into the pool, so a later Keep that grows the pool invalidates it.
  return std::span(inUse_->pooled).subspan(start, inUse_->lengths[state]);
}

void StepCostStore::Keep(std::uint32_t state, std::span<const micropather::NeighborCost> neighbors) {
  if (!inUse_ || state >= inUse_->starts.size()) return;
  std::vector<micropather::NeighborCost>& pooled = inUse_->pooled;
  const std::size_t needed = pooled.size() + neighbors.size();
  // A list too long for its length, or past what the pool's starts can count, is not kept.
  if (neighbors.size() > std::numeric_limits<std::uint8_t>::max() || needed >= KeyLists::kUnknown) return;
  if (needed > pooled.capacity()) {
    // The pool grows by doubling, within the budget.
    const std::size_t room = std::max(needed, 2 * pooled.capacity());
    // Growth is charged by capacity, as Bytes counts it: 6 entries of 8 plus 4 new ones need 10,
    // reserve 16 and charge 8.
    const std::size_t growth = (room - pooled.capacity()) * sizeof(micropather::NeighborCost);
    if (keptBytes_ + growth > maxBytes_) return;
    pooled.reserve(room);
    keptBytes_ += growth;
  }
  // An empty list gets a start too, which tells a state without neighbours from one not yet
  // priced.
  inUse_->starts[state] = static_cast<std::uint32_t>(pooled.size());
  inUse_->lengths[state] = static_cast<std::uint8_t>(neighbors.size());
  pooled.insert(pooled.end(), neighbors.begin(), neighbors.end());
}
