/*
 * Spreads nearness outward from seed hexes for several kinds of enemy in one flood with a shared
 * queue. Clearing comes first because it sets the range that seeds receive; seeding fills the
 * queue, and the flood empties it while each step outward lowers the value by 1.
 */
#include "kvb/src/Ai/layer/ProximityGrids.h"

#include <algorithm>
#include <utility>

#include "kvb/src/Units/map/HexGrid.h"

void ProximityGrids::Allocate(int width, int height) {
  for (auto& grid : grids_) grid.Allocate(width, height);
}

void ProximityGrids::Free() {
  for (auto& grid : grids_) grid.Free();
  queue_.clear();
}

void ProximityGrids::Clear(int range) {
  for (auto& grid : grids_) grid.ForEach([](std::int8_t& value) { value = 0; });
  queue_.clear();
  range_ = std::clamp(range, 0, kMaxRange);
}

void ProximityGrids::Seed(HexCoor hex, unsigned kinds) {
  for (int kind = 0; kind < kKindCount; ++kind) {
    if ((kinds & (1U << kind)) == 0) continue;
    grids_[kind].Update(hex.x, hex.y, [this](std::int8_t& value) { value = static_cast<std::int8_t>(range_); });
  }
  // The hex is queued once whatever its kinds, since the flood reads their values from the grids.
  queue_.push_back(hex);
}

void ProximityGrids::Flood(const HexGrid& grid) {
  while (!queue_.empty()) {
    const HexCoor hex = queue_.front();
    queue_.pop_front();
    std::array<int, kKindCount> candidates{};
    for (int kind = 0; kind < kKindCount; ++kind) candidates[kind] = grids_[kind].At(hex.x, hex.y) - 1;
    // A candidate of 1 is still written to the neighbour, but it has nothing left to pass on, so
    // the neighbour is not queued for it.
    const bool spreads = std::any_of(candidates.begin(), candidates.end(), [](int value) { return value > 1; });
    for (const HexCoor neighbor : grid.Neighbors(hex.x, hex.y)) {
      if (!grids_[0].Contains(neighbor.x, neighbor.y)) continue;
      // Raise must come first: behind the spreads test, the outermost ring of 1s would not be
      // written.
      if (Raise(neighbor, candidates) && spreads) queue_.push_back(neighbor);
    }
  }
}

bool ProximityGrids::Raise(HexCoor neighbor, const std::array<int, kKindCount>& candidates) {
  bool rose = false;
  for (int kind = 0; kind < kKindCount; ++kind) {
    std::int8_t& value = grids_[kind][neighbor.x][neighbor.y];
    // Only a true rise counts. Equal values do not queue a hex again, which lets the flood end,
    // and a nearer seed's higher value is kept.
    if (candidates[kind] > 0 && candidates[kind] > value) {
      value = static_cast<std::int8_t>(candidates[kind]);
      rose = true;
    }
  }
  return rose;
}

void ProximityGrids::Swap(ProximityGrids& other) noexcept {
  for (int kind = 0; kind < kKindCount; ++kind) grids_[kind].Swap(other.grids_[kind]);
  queue_.swap(other.queue_);
  std::swap(range_, other.range_);
}
