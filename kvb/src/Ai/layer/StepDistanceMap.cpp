/*
 * Searches outward from all sources at once, nearest hexes first, and stores the step counts for
 * later lookups. Until the first build the map has no size, and every lookup gives kNoDistance.
 */
#include "kvb/src/Ai/layer/StepDistanceMap.h"

#include <cstddef>
#include <functional>
#include <queue>
#include <utility>

#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/map/HexGrid.h"

void StepDistanceMap::Build(const HexGrid& grid, const std::vector<HexCoor>& sources, const StepTest& canStep) {
  width_ = grid.Width();
  height_ = grid.Height();
  cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), -1);
  const auto cell = [this](HexCoor hex) -> int& {
    return cells_[static_cast<std::size_t>(hex.x) + static_cast<std::size_t>(hex.y) * width_];
  };
  using Entry = std::pair<int, HexCoor>;
  // The comparison is reversed because a priority queue hands out its largest entry first; this
  // way the smallest distance comes out.
  const auto farther = [](const Entry& a, const Entry& b) { return a.first > b.first; };
  std::priority_queue<Entry, std::vector<Entry>, decltype(farther)> queue(farther);
  for (const HexCoor source : sources) {
    // Sources off the map and repeated ones are passed over.
    if (!grid.IsOnMap(source.x, source.y) || cell(source) >= 0) continue;
    cell(source) = 0;
    queue.emplace(0, source);
  }
  while (!queue.empty()) {
    const auto [distance, hex] = queue.top();
    queue.pop();
    if (distance != cell(hex)) continue;
    for (const HexCoor neighbor : grid.Neighbors(hex.x, hex.y)) {
      int& steps = cell(neighbor);
      // The caller's test is asked only when the step would improve the neighbour. A refused step
      // leaves the hex open to be reached from another side.
      if ((steps >= 0 && steps <= distance + 1) || !canStep(hex, neighbor)) continue;
      steps = distance + 1;
      queue.emplace(steps, neighbor);
    }
  }
}

int StepDistanceMap::Steps(int x, int y) const {
  // Both coordinates need checking: on a map 10 wide, (10, 0) would otherwise read the cell of (0,
  // 1).
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return kNoDistance;
  const int steps = cells_[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width_];
  return steps < 0 ? kNoDistance : steps;
}
