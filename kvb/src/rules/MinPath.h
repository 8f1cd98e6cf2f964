#pragma once

#include "kvb/src/Scenario/Scenario.h"

// A layer of the game object: path queries through the path solver: paths, reachable areas and fort areas.
class MinPath : public Scenario {
public:
  MinPath();
  ~MinPath() override;

  // Every hex within the limit of steps from (x, y) under the fort access rules, the
  // origin first and nearer hexes before farther ones. A breadth-first flood: each allowed
  // step costs 1.
  void CollectReachableHexes(int x, int y, int costLimit, LinkedList<HexCoor>& hexes) override;

private:
  // The step from (x, y) into the adjacent (nx, ny) keeps to the fort access rules: a
  // fort's gates, towers and walls are entered from outside only through their entrances,
  // and left only through them or into another fort hex.
  bool IsFortAreaStep(int x, int y, int nx, int ny) const;
};
