#include "kvb/src/rules/MinPath.h"

#include <deque>
#include <vector>

MinPath::MinPath() = default;

MinPath::~MinPath() = default;

void MinPath::CollectReachableHexes(int x, int y, int costLimit, LinkedList<HexCoor>& hexes) {
  if (!grid.IsOnMap(x, y)) return;
  const int width = grid.Width();
  std::vector<int> steps(static_cast<std::size_t>(width) * grid.Height(), -1);
  const auto stepsTo = [&](HexCoor hex) -> int& { return steps[static_cast<std::size_t>(hex.x) * grid.Height() + hex.y]; };
  std::deque<HexCoor> frontier{HexCoor(x, y)};
  stepsTo(HexCoor(x, y)) = 0;
  while (!frontier.empty()) {
    const HexCoor hex = frontier.front();
    frontier.pop_front();
    hexes.Append(hex);
    if (stepsTo(hex) == costLimit) continue;
    for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
      HexCoor next;
      if (!grid.Neighbor(direction, hex.x, hex.y, next) || stepsTo(next) != -1) continue;
      if (!IsFortAreaStep(hex.x, hex.y, next.x, next.y)) continue;
      stepsTo(next) = stepsTo(hex) + 1;
      frontier.push_back(next);
    }
  }
}

bool MinPath::IsFortAreaStep(int x, int y, int nx, int ny) const {
  if (IsFortHex(x, y)) {
    return IsFortHex(nx, ny) || GateAccess(x, y, nx, ny) || TowerAccess(x, y, nx, ny) || WallAccess(x, y, nx, ny);
  }
  if (IsFortGate(nx, ny) && !HasGateAccessNeighbor(x, y)) return false;
  if (IsFortTower(nx, ny) && !TowerAccess(nx, ny, x, y)) return false;
  if (IsFortWall(nx, ny) && !WallAccess(nx, ny, x, y)) return false;
  return true;
}
