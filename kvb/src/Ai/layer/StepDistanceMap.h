#pragma once

#include <functional>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"

class HexGrid;

// The fewest steps from any of a list of source hexes to each hex of the map, every step
// counting 1 whatever the terrain; steps the caller's test refuses are not taken.
class StepDistanceMap {
public:
  // May the step from one hex to its neighbour be taken (outward from the sources)?
  using StepTest = std::function<bool(HexCoor from, HexCoor to)>;

  // Rebuilds the map for the grid's size from the sources.
  void Build(const HexGrid& grid, const std::vector<HexCoor>& sources, const StepTest& canStep);

  // The steps to the hex; kNoDistance for a hex not reached or off the map.
  int Steps(int x, int y) const;

private:
  int width_ = 0;
  int height_ = 0;
  std::vector<int> cells_;  // column + row x width; -1 where unreached
};
