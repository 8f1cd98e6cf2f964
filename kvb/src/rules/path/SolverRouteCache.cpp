/*
 * Answers path queries by chaining single stored steps. AddPath files each state of a path but the
 * last under (state, end), so Solve can start at any of them and follow next until it meets the
 * end. Insert and Find probe from the same home slot and stop at the first empty one; that holds
 * because items are removed only all together, by Reset.
 */
#include "kvb/src/rules/path/SolverRouteCache.h"

#include <algorithm>
#include "kvb/src/rules/path/InfiniteCost.h"

namespace {

// FNV-1a over the bytes of the two states in memory order.
std::uint32_t HashPair(std::uint32_t start, std::uint32_t end) {
  std::uint32_t hash = 2166136261u;
  const std::uint32_t words[2] = {start, end};
  const auto* bytes = reinterpret_cast<const unsigned char*>(words);
  for (std::size_t i = 0; i < sizeof(words); ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash;
}

}  // namespace

// A capacity below 1 becomes 1, so that the modulo in HomeSlot never divides by zero.
SolverRouteCache::SolverRouteCache(std::int32_t capacity) : items_(static_cast<std::size_t>(std::max(capacity, 1))) {
  usedSlots_.reserve(items_.size());
}

std::size_t SolverRouteCache::HomeSlot(std::uint32_t start, std::uint32_t end) const {
  return HashPair(start, end) % items_.size();
}

// Multiplies before dividing: 10 slots take 7 items. The slots left empty are what ends the
// probing in Insert and Find.
bool SolverRouteCache::HasRoomFor(std::int64_t items) const {
  return itemCount_ + items <= static_cast<std::int64_t>(items_.size()) * 3 / 4;
}

// The first item stored for a pair stays and a later one is dropped. Callers check HasRoomFor
// first, as the loop needs an empty slot to end.
void SolverRouteCache::Insert(const Item& item) {
  std::size_t slot = HomeSlot(item.start, item.end);
  while (!items_[slot].IsEmpty()) {
    if (items_[slot].start == item.start && items_[slot].end == item.end) return;
    slot = (slot + 1) % items_.size();
  }
  items_[slot] = item;
  usedSlots_.push_back(static_cast<std::uint32_t>(slot));
  ++itemCount_;
}

const SolverRouteCache::Item* SolverRouteCache::Find(std::uint32_t start, std::uint32_t end) const {
  std::size_t slot = HomeSlot(start, end);
  while (!items_[slot].IsEmpty()) {
    if (items_[slot].start == start && items_[slot].end == end) return &items_[slot];
    slot = (slot + 1) % items_.size();
  }
  return nullptr;
}

void SolverRouteCache::AddPath(std::span<const std::uint32_t> path, std::span<const float> stepCosts) {
  if (path.size() < 2 || !HasRoomFor(static_cast<std::int64_t>(path.size()))) return;
  const std::uint32_t end = path.back();
  // The path 3, 5, 9 with costs 1, 2 stores (3, 9) to 5 at 1 and (5, 9) to 9 at 2, so Solve(5, 9)
  // gives 5, 9 at cost 2.
  for (std::size_t i = 0; i + 1 < path.size(); ++i) Insert({path[i], end, path[i + 1], stepCosts[i]});
}

void SolverRouteCache::AddNoSolution(std::uint32_t end, std::uint32_t start) {
  if (!HasRoomFor(1)) return;
  // The infinite cost marks the pair as having no path; next is not read then.
  Insert({start, end, 0, kInfiniteCost});
}

PathResult SolverRouteCache::Solve(std::uint32_t start, std::uint32_t end, std::vector<std::uint32_t>& path,
                                   float& cost) {
  const Item* item = Find(start, end);
  if (item == nullptr) {
    ++misses_;
    return PathResult::PathNotCached;
  }
  if (item->cost == kInfiniteCost) {
    ++hits_;
    return PathResult::PathNotFound;
  }
  // Routes of equal cost that share a state may point at each other when steps cost
  // nothing; a walk longer than the stored items is such a loop and is not an answer.
  path.assign(1, start);
  float total = 0;
  for (std::int32_t steps = 0; item != nullptr && item->cost != kInfiniteCost && steps <= itemCount_; ++steps) {
    total += item->cost;
    path.push_back(item->next);
    if (item->next == end) {
      ++hits_;
      cost = total;
      return PathResult::PathSolved;
    }
    item = Find(item->next, end);
  }
  path.clear();
  ++misses_;
  return PathResult::PathNotCached;
}

void SolverRouteCache::Reset() {
  if (itemCount_ == 0) return;
  for (const std::uint32_t slot : usedSlots_) items_[slot] = Item{};
  usedSlots_.clear();
  itemCount_ = 0;
  hits_ = 0;
  misses_ = 0;
}
