#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "kvb/src/rules/PathGraph.h"

// The neighbour lists with their step costs that searches priced, kept across searches
// for as long as what the costs were priced from holds still. Lists are kept under a cost
// key (what the costs depend on besides the changing tables) and a change count (of the
// tables they read): a new change count forgets every list, a new key starts lists of its
// own beside those of the keys used before. What is kept stays within a byte budget.
class StepCostStore {
public:
  // Room for a corps battle's lists under about 250 keys, and for most of one key's lists
  // on the largest map.
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{64} << 20;

  explicit StepCostStore(std::size_t maxBytes = kDefaultMaxBytes) : maxBytes_(maxBytes) {}

  // From now on Find and Keep answer for the key, over states 0 to stateCount - 1, while
  // the tables the costs read stand at tableChanges. A new key that would pass the budget
  // forgets the lists of all the others first; one whose index alone passes it is not
  // used (Find finds nothing, Keep keeps nothing).
  void Use(std::uint64_t costKey, std::uint64_t tableChanges, std::uint32_t stateCount);
  // Find finds nothing and Keep keeps nothing until the next Use.
  void StopUsing() { inUse_ = nullptr; }
  // Forgets every list.
  void Clear();

  // The list kept for the state under the key in use; nullopt when none is.
  std::optional<std::span<const micropather::NeighborCost>> Find(std::uint32_t state) const;
  // Keeps the state's list under the key in use, unless it would pass the budget: the
  // state is then priced again when asked.
  void Keep(std::uint32_t state, std::span<const micropather::NeighborCost> neighbors);

private:
  // The lists of one key: where each state's list starts in the pooled lists (kUnknown:
  // not kept) and how long it is.
  struct KeyLists {
    static constexpr std::uint32_t kUnknown = UINT32_MAX;
    explicit KeyLists(std::uint32_t stateCount) : starts(stateCount, kUnknown), lengths(stateCount, 0) {}
    std::vector<std::uint32_t> starts;
    std::vector<std::uint8_t> lengths;
    std::vector<micropather::NeighborCost> pooled;
  };
  static std::size_t IndexBytes(std::size_t stateCount);
  // What the key's lists take: their index and the pool's room.
  static std::size_t Bytes(const KeyLists& lists);
  void Forget(std::unordered_map<std::uint64_t, KeyLists>::iterator found);

  std::size_t maxBytes_;
  std::size_t keptBytes_ = 0;
  std::unordered_map<std::uint64_t, KeyLists> lists_;
  std::optional<std::uint64_t> tableChanges_;
  KeyLists* inUse_ = nullptr;
};
