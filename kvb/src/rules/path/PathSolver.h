#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "kvb/src/rules/PathGraph.h"
#include "kvb/src/rules/path/PathResult.h"
#include "kvb/src/rules/path/SolverNodePool.h"
#include "kvb/src/rules/path/SolverOpenHeap.h"
#include "kvb/src/rules/path/SolverRouteCache.h"

// A* search for least-cost paths over a graph that gives neighbours with step costs and a
// least-cost estimate. Nodes, their neighbour lists (so the graph's step costs) and the
// routes found survive between searches until Reset, so a series of queries over the same
// costs gets cheaper as it goes. Whoever changes the costs resets the solver, or keys its
// queries by a cost key (SetCostKey), which resets it when the key changes.
class PathSolver {
public:
  // Nanoseconds on a steady clock; the time limits are measured on it.
  using Clock = std::function<std::int64_t()>;
  static std::int64_t SteadyNanoseconds();

  // blockSize: the nodes the pool makes room for at a time (the number of states of the
  // graph is the right size); typicalNeighbors: neighbours per state, for the size of the
  // neighbour cache; useCache: keep a route cache of 4 x blockSize items.
  PathSolver(micropather::Graph& graph, std::uint32_t blockSize, std::uint32_t typicalNeighbors, bool useCache,
             Clock clock = SteadyNanoseconds);

  PathSolver(const PathSolver&) = delete;
  PathSolver& operator=(const PathSolver&) = delete;

  // From now on a time limit of N milliseconds lets a search expand N x nodesPerMs nodes
  // (the guided search and its plain repeat together) in place of N milliseconds on the
  // clock: the same query over the same costs then gives the same answer on any machine.
  // For tests and tools; 0, the default, measures the limits on the clock.
  void SetNodeBudget(std::uint32_t nodesPerMs) { nodesPerMs_ = nodesPerMs; }
  std::uint32_t NodeBudget() const { return nodesPerMs_; }

  // Forgets every node, neighbour list and cached route.
  void Reset();
  // The costs the graph answers with from now on are those of the key: the first key set,
  // or a key other than the one the cached costs and routes were found under, resets the
  // solver (what was found before any key was set is under no known key).
  void SetCostKey(std::uint64_t key);
  // The costs the graph answers with from now on are those of the key, and differ from
  // those found so far only on the steps out of the states listed: the neighbour lists of
  // the other states are kept for the searches to come; those of the listed states, and
  // every cached route, are forgotten.
  void SetCostKeyKeepingNeighbors(std::uint64_t key, std::span<const std::uint32_t> changedStates);

  // Finds a least-cost path from start to end: the states from start to end, both
  // included, in path. On entry cost is the cost cap (0 or less: none); on return the cost
  // of the path found, or the cost that broke the cap (PathCostCap), 0 otherwise. A time
  // limit of 0 or less sets none.
  PathResult Solve(std::uint32_t start, std::uint32_t end, std::vector<std::uint32_t>& path, float& cost,
                   int timeLimitMs);

  // The nodes the last Solve expanded (0 when the route cache answered).
  std::uint32_t ExpandedCount() const { return expanded_; }
  // The last Solve searched until no node was left open, so it reached every state its
  // start can reach, and found no path.
  bool LastSearchExhausted() const { return exhausted_; }
  // The last search reached the state (opened or closed it).
  bool ReachedInLastSearch(std::uint32_t state) const;
  // Null when the solver keeps no route cache.
  const SolverRouteCache* RouteCache() const { return routeCache_.get(); }

private:
  // Whether a search orders its nodes by cost plus estimate or by cost alone.
  enum class Estimate { Used, Ignored };

  // The end of a search's time: on the clock, or with a node budget after a number of
  // expanded nodes.
  class Deadline {
  public:
    Deadline(const Clock& clock, int timeLimitMs, std::uint32_t nodesPerMs);
    // expanded: the nodes the query has expanded so far.
    bool HasPassed(std::uint32_t expanded) const;

  private:
    const Clock& clock_;
    int limitMs_;
    std::int64_t startNs_ = 0;
    std::int64_t nodeLimit_ = 0;  // 0: measured on the clock
  };

  // One A* run; nullopt when a step priced during the run showed the estimate to
  // overstate a cost, so that its answer could be wrong.
  template <Estimate kEstimate>
  std::optional<PathResult> Search(std::uint32_t start, std::uint32_t end, std::vector<std::uint32_t>& path,
                                   float& cost, float cap, const Deadline& deadline);
  void NextFrame();
  template <Estimate kEstimate>
  float EstimateToGoal(std::uint32_t state, std::uint32_t end);
  // The node's neighbours with the step costs of the steps that can be taken: from the
  // graph the first time (FetchNeighbors), from the neighbour cache after that.
  std::span<const NodeNeighbor> NodeNeighbors(std::uint32_t node);
  std::span<const NodeNeighbor> FetchNeighbors(std::uint32_t node);
  void BuildPath(std::uint32_t goal, std::uint32_t start, std::uint32_t end, std::vector<std::uint32_t>& path);
  // Stores the path just built, with its step costs, in the route cache.
  void CacheRoute(std::span<const std::uint32_t> path);

  SolverNodePool pool_;
  SolverOpenHeap open_;
  bool exhausted_ = false;
  std::vector<micropather::NeighborCost> graphAnswers_;
  std::vector<NodeNeighbor> neighbors_;
  std::vector<float> stepCosts_;
  std::vector<std::uint32_t> routeNodes_;
  micropather::Graph& graph_;
  std::uint32_t frame_ = 0;
  std::unique_ptr<SolverRouteCache> routeCache_;
  Clock clock_;
  std::optional<std::uint64_t> costKey_;
  std::uint32_t expanded_ = 0;
  std::uint32_t nodesPerMs_ = 0;
};

// The node budget the tests and tools that must repeat give the solvers: of the order an
// optimised build expands in a millisecond on this project's machines (the path
// benchmark's workload runs at 1,000 to 2,000 nodes a millisecond on a busy machine).
inline constexpr std::uint32_t kRepeatableNodesPerMs = 1000;
