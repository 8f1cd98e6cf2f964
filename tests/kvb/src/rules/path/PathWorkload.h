#pragma once

#include <cstdint>
#include <vector>

#include "kvb/src/Units/map/HexDistanceTable.h"
#include "kvb/src/rules/PathGraph.h"

class PathSolver;

// The fixed workload the path solver is timed and checked on: a hex map of random step
// costs and a fixed list of queries, both drawn from seeded generators, so that every
// solver must report the same optimal costs.
namespace path_workload {

// A map of width x height hexes; the state of a hex is y * width + x. Entering a hex costs
// its cost (1 to 4); a hex of cost 0 cannot be entered. The estimate is the hex distance.
class HexCostGraph final : public micropather::Graph {
public:
  HexCostGraph(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Cost(int x, int y) const { return costs_[static_cast<std::size_t>(y * width_ + x)]; }
  // The passable states in ascending order.
  std::vector<std::uint32_t> PassableStates() const;
  // The neighbours on the map, in the workload's fixed order.
  std::vector<std::uint32_t> Neighbors(std::uint32_t state) const;

  float EstimateCost(std::uint32_t a, std::uint32_t b) override;
  void NeighborCosts(std::uint32_t state, std::vector<micropather::NeighborCost>& neighbors) override;
  void PrintState(std::uint32_t state) override;

private:
  template <class Visit>
  void ForEachNeighbor(std::uint32_t state, Visit visit) const;

  int width_;
  int height_;
  std::vector<int> costs_;
  HexDistanceTable distances_;
};

struct Query {
  std::uint32_t start;
  std::uint32_t goal;
};

constexpr int kQueryCount = 2000;

// The workload's queries between distinct passable hexes of the graph.
std::vector<Query> MakeQueries(const HexCostGraph& graph, int count = kQueryCount);

// The answers of a run: the sum of the path costs and an FNV-1a 64 over the costs in query
// order (each as 4 bytes little-endian, 0xFFFFFFFF for no path).
struct CostTotals {
  std::uint64_t costSum = 0;
  std::uint64_t costFnv1a64 = 14695981039346656037ull;
  std::uint64_t nodesExpanded = 0;

  // Adds the answer of the next query; a negative cost is no path.
  void Add(std::int64_t cost);
  bool operator==(const CostTotals& other) const {
    return costSum == other.costSum && costFnv1a64 == other.costFnv1a64;
  }
};

// The least cost of each query, -1 when there is no path: a plain Dijkstra on the graph's
// own step costs, with no estimate and no caches, for the solver's answers to be checked
// against.
std::vector<std::int64_t> LeastCosts(HexCostGraph& graph, const std::vector<Query>& queries);

enum class SolverUse { Reused, ResetEachQuery };

// Runs every query through the solver, without cap or time limit.
CostTotals RunQueries(PathSolver& solver, const std::vector<Query>& queries, SolverUse use);

}  // namespace path_workload
