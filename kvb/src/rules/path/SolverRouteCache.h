#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kvb/src/rules/path/PathResult.h"

// Routes found by earlier searches, kept until reset: for each state of a found path, the
// next state toward the path's end and the cost of that step; and the (start, end) pairs
// found to have no path. Keyed by start and end only: the owner resets it whenever the
// costs change. Open addressing on a fixed table of `capacity` items; storing stops at
// three-quarters load, and a path is stored whole or not at all.
class SolverRouteCache {
public:
  explicit SolverRouteCache(std::int32_t capacity);

  // Whether AddPath would store a path of that many states: a path is stored whole or not
  // at all, and storing stops at three-quarters load.
  bool HasRoomForPath(std::size_t states) const { return HasRoomFor(static_cast<std::int64_t>(states)); }
  // Stores every step of a path (states p0 ... pn, step costs c0 ... c(n-1)) as the route
  // from p(i) to pn.
  void AddPath(std::span<const std::uint32_t> path, std::span<const float> stepCosts);
  // Stores that end cannot be reached from start.
  void AddNoSolution(std::uint32_t end, std::uint32_t start);
  // PathSolved with the path and its cost, PathNotFound for a stored missing path, or
  // PathNotCached (path left empty).
  PathResult Solve(std::uint32_t start, std::uint32_t end, std::vector<std::uint32_t>& path, float& cost);
  void Reset();

  std::int32_t HitCount() const { return hits_; }
  std::int32_t MissCount() const { return misses_; }
  std::int32_t ItemCount() const { return itemCount_; }

private:
  struct Item {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t next = 0;
    float cost = 0;
    bool IsEmpty() const { return start == 0 && end == 0; }
  };

  bool HasRoomFor(std::int64_t items) const;
  void Insert(const Item& item);
  const Item* Find(std::uint32_t start, std::uint32_t end) const;
  std::size_t HomeSlot(std::uint32_t start, std::uint32_t end) const;

  std::int32_t hits_ = 0;
  std::int32_t misses_ = 0;
  std::vector<Item> items_;
  // Where the items are, so that a reset touches only them.
  std::vector<std::uint32_t> usedSlots_;
  std::int32_t itemCount_ = 0;
};
