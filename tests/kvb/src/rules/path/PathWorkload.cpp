/*
 * Builds a repeatable hex map and query list, then answers the queries in two independent ways.
 * Fixed seeds fill the map's costs and pick start and goal from its passable hexes. One run puts
 * the queries through a solver and folds the costs into totals; the other settles them by
 * Dijkstra. Both read step costs from the same graph method, so they agree on which hexes are
 * blocked.
 */
#include "tests/kvb/src/rules/path/PathWorkload.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <queue>
#include <random>
#include <utility>

#include "kvb/src/rules/path/PathSolver.h"

namespace path_workload {

namespace {

constexpr std::uint32_t kTerrainSeed = 12345;
constexpr std::uint32_t kQuerySeed = 54321;

// Column x, odd columns standing half a hex higher: the six neighbours clockwise from Up.
constexpr int kEvenColumnSteps[6][2] = {{0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
constexpr int kOddColumnSteps[6][2] = {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}};

}  // namespace

template <class Visit>
void HexCostGraph::ForEachNeighbor(std::uint32_t state, Visit visit) const {
  const int x = static_cast<int>(state) % width_;
  const int y = static_cast<int>(state) / width_;
  const auto& steps = x % 2 == 0 ? kEvenColumnSteps : kOddColumnSteps;
  for (const auto& step : steps) {
    const int nx = x + step[0];
    const int ny = y + step[1];
    // Tested before the state is computed: at width 60, column -1 of row 1 would otherwise become
    // state 59, the far end of row 0.
    if (nx >= 0 && nx < width_ && ny >= 0 && ny < height_) visit(static_cast<std::uint32_t>(ny * width_ + nx));
  }
}

HexCostGraph::HexCostGraph(int width, int height)
    : width_(width), height_(height), costs_(static_cast<std::size_t>(width) * height), distances_(width, height) {
  std::mt19937 draws(kTerrainSeed);
  for (int& cost : costs_) {
    // Of the 40 remainders, 0 to 3 block the hex and the other 36 give each cost 1 to 4 nine
    // times; 7 gives 1 + 3 = 4.
    const std::uint32_t u = draws() % 40;
    cost = u < 4 ? 0 : static_cast<int>(1 + u % 4);
  }
}

std::vector<std::uint32_t> HexCostGraph::PassableStates() const {
  std::vector<std::uint32_t> states;
  for (std::size_t id = 0; id < costs_.size(); ++id) {
    if (costs_[id] != 0) states.push_back(static_cast<std::uint32_t>(id));
  }
  return states;
}

std::vector<std::uint32_t> HexCostGraph::Neighbors(std::uint32_t state) const {
  std::vector<std::uint32_t> neighbors;
  ForEachNeighbor(state, [&](std::uint32_t neighbor) { neighbors.push_back(neighbor); });
  return neighbors;
}

float HexCostGraph::EstimateCost(std::uint32_t a, std::uint32_t b) {
  return static_cast<float>(distances_.Distance(a, b));
}

void HexCostGraph::NeighborCosts(std::uint32_t state, std::vector<micropather::NeighborCost>& neighbors) {
  ForEachNeighbor(state, [&](std::uint32_t neighbor) {
    const int cost = costs_[neighbor];
    // A blocked neighbour is still listed, at the largest float, which callers must test for
    // before adding it to a cost.
    neighbors.push_back({neighbor, cost == 0 ? std::numeric_limits<float>::max() : static_cast<float>(cost)});
  });
}

void HexCostGraph::PrintState(std::uint32_t /*state*/) {}

std::vector<Query> MakeQueries(const HexCostGraph& graph, int count) {
  const std::vector<std::uint32_t> passable = graph.PassableStates();
  std::mt19937 draws(kQuerySeed);
  std::vector<Query> queries;
  queries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::uint32_t start = passable[draws() % passable.size()];
    // Redrawn until it differs from the start, so the map needs two passable hexes or this never
    // ends.
    std::uint32_t goal = passable[draws() % passable.size()];
    while (goal == start) goal = passable[draws() % passable.size()];
    queries.push_back({start, goal});
  }
  return queries;
}

void CostTotals::Add(std::int64_t cost) {
  const std::uint32_t word = cost < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(cost);
  if (cost >= 0) costSum += static_cast<std::uint64_t>(cost);
  for (int byte = 0; byte < 4; ++byte) {
    // Low byte first: a cost of 6 feeds 6, 0, 0, 0.
    costFnv1a64 = (costFnv1a64 ^ ((word >> (8 * byte)) & 0xFFu)) * 1099511628211ull;
  }
}

CostTotals RunQueries(PathSolver& solver, const std::vector<Query>& queries, SolverUse use) {
  CostTotals totals;
  std::vector<std::uint32_t> path;
  for (const Query& query : queries) {
    if (use == SolverUse::ResetEachQuery) solver.Reset();
    // Solve reads this as the cost cap, so it goes back to 0 (no cap) before each query.
    float cost = 0;
    const PathResult result = solver.Solve(query.start, query.goal, path, cost, 0);
    totals.Add(result == PathResult::PathSolved ? static_cast<std::int64_t>(cost) : -1);
    totals.nodesExpanded += solver.ExpandedCount();
  }
  return totals;
}

std::vector<std::int64_t> LeastCosts(HexCostGraph& graph, const std::vector<Query>& queries) {
  std::vector<std::int64_t> answers;
  std::vector<std::int64_t> costs;
  std::vector<micropather::NeighborCost> steps;
  using Entry = std::pair<std::int64_t, std::uint32_t>;
  for (const Query& query : queries) {
    costs.assign(static_cast<std::size_t>(graph.Width()) * graph.Height(), -1);
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    frontier.push({0, query.start});
    // Stops once the goal is settled; an empty frontier first leaves its cost at -1, no path.
    while (!frontier.empty() && costs[query.goal] < 0) {
      const auto [cost, state] = frontier.top();
      frontier.pop();
      // A hex may be queued several times: queued at 7 and 5, it settles at 5 and the 7 is dropped
      // here.
      if (costs[state] >= 0) continue;
      costs[state] = cost;
      // NeighborCosts appends, so the last hex's steps must go first.
      steps.clear();
      graph.NeighborCosts(state, steps);
      for (const micropather::NeighborCost& step : steps) {
        if (step.cost != std::numeric_limits<float>::max() && costs[step.state] < 0) {
          frontier.push({cost + static_cast<std::int64_t>(step.cost), step.state});
        }
      }
    }
    answers.push_back(costs[query.goal]);
  }
  return answers;
}

}  // namespace path_workload
