#pragma once

#include <cstdint>
#include <vector>

// The graph the path solver searches: states with their neighbours, the cost of each step
// and a least-cost estimate between two states. The game object is this graph over the
// hexes of the map.
namespace micropather {

// A neighbour of a state and the cost of the step to it; the largest float marks a step
// that cannot be taken.
struct NeighborCost {
  std::uint32_t state;
  float cost;
};

class Graph {
public:
  virtual ~Graph() = default;
  // A cost from a to b that is never above the least cost of a path between them.
  virtual float EstimateCost(std::uint32_t a, std::uint32_t b) = 0;
  // Appends every neighbour of the state with the cost of the step.
  virtual void NeighborCosts(std::uint32_t state, std::vector<NeighborCost>& neighbors) = 0;
  // Prints a state for diagnostics.
  virtual void PrintState(std::uint32_t state) = 0;
};

}  // namespace micropather
