#include "kvb/src/rules/path/PathSolver.h"

#include <chrono>

#include "kvb/src/rules/path/InfiniteCost.h"

namespace {

// An estimate that overstates a step by less than this share is rounding, not a fault.
constexpr float kEstimateSlack = 1.0001f;

}  // namespace

std::int64_t PathSolver::SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

PathSolver::Deadline::Deadline(const Clock& clock, int timeLimitMs, std::uint32_t nodesPerMs)
    : clock_(clock), limitMs_(timeLimitMs) {
  if (limitMs_ <= 0) return;
  if (nodesPerMs > 0) {
    nodeLimit_ = static_cast<std::int64_t>(limitMs_) * nodesPerMs;
  } else {
    startNs_ = clock_();
  }
}

bool PathSolver::Deadline::HasPassed(std::uint32_t expanded) const {
  if (limitMs_ <= 0) return false;
  if (nodeLimit_ > 0) return expanded >= nodeLimit_;
  const std::int64_t elapsedMs = (clock_() - startNs_) / 1000000;
  return elapsedMs >= limitMs_;
}

PathSolver::PathSolver(micropather::Graph& graph, std::uint32_t blockSize, std::uint32_t typicalNeighbors,
                       bool useCache, Clock clock)
    : pool_(blockSize, typicalNeighbors), graph_(graph), clock_(std::move(clock)) {
  if (useCache) routeCache_ = std::make_unique<SolverRouteCache>(static_cast<std::int32_t>(4 * pool_.BlockSize()));
}

void PathSolver::Reset() {
  pool_.Clear();
  if (routeCache_) routeCache_->Reset();
  frame_ = 0;
  exhausted_ = false;
}

void PathSolver::SetCostKey(std::uint64_t key) {
  if (costKey_ == key) return;
  Reset();
  costKey_ = key;
}

void PathSolver::SetCostKeyKeepingNeighbors(std::uint64_t key, std::span<const std::uint32_t> changedStates) {
  costKey_ = key;
  if (routeCache_) routeCache_->Reset();
  for (const std::uint32_t state : changedStates) {
    const std::uint32_t node = pool_.Find(state);
    if (node == SolverNode::kNone) continue;
    pool_.Node(node).neighborCount = -1;
    pool_.Node(node).neighborCacheIndex = -1;
  }
}

PathResult PathSolver::Solve(std::uint32_t start, std::uint32_t end, std::vector<std::uint32_t>& path, float& cost,
                             int timeLimitMs) {
  path.clear();
  const float cap = cost;
  cost = 0;
  expanded_ = 0;
  exhausted_ = false;
  if (start == end) return PathResult::PathStartIsEnd;
  if (routeCache_) {
    const PathResult cached = routeCache_->Solve(start, end, path, cost);
    if (cached == PathResult::PathSolved && cap > 0 && cost > cap) return PathResult::PathCostCap;
    if (cached != PathResult::PathNotCached) return cached;
  }
  const Deadline deadline(clock_, timeLimitMs, nodesPerMs_);
  const std::optional<PathResult> guided = Search<Estimate::Used>(start, end, path, cost, cap, deadline);
  // An estimate that overstates some cost can mislead the search into a dearer path or make
  // the cap refuse a target within it. When a priced step showed it to overstate, or the
  // cap refused, the search is done again without it: a plain least-cost search, exact.
  if (guided && *guided != PathResult::PathCostCap) return *guided;
  const float guidedCost = cost;
  const PathResult plain = *Search<Estimate::Ignored>(start, end, path, cost, cap, deadline);
  // A refusal confirmed gives the total that broke the cap in the guided search.
  if (guided && plain == PathResult::PathCostCap) cost = guidedCost;
  return plain;
}

void PathSolver::NextFrame() {
  // Frame 0 marks nodes of no search: on wrapping, the pool starts afresh.
  if (++frame_ == 0) {
    pool_.Clear();
    frame_ = 1;
  }
}

inline std::span<const NodeNeighbor> PathSolver::NodeNeighbors(std::uint32_t node) {
  const SolverNode& known = pool_.Node(node);
  if (known.neighborCacheIndex >= 0) return pool_.CachedNeighbors(known.neighborCacheIndex, known.neighborCount);
  if (known.neighborCount == 0) return {};
  return FetchNeighbors(node);
}

std::span<const NodeNeighbor> PathSolver::FetchNeighbors(std::uint32_t node) {
  graphAnswers_.clear();
  graph_.NeighborCosts(pool_.Node(node).state, graphAnswers_);
  neighbors_.clear();
  // A step that cannot be taken stays in the list as a step back to the node itself, which
  // can never improve a node: so the lists of inner hexes keep one length, and the loop over
  // a list ends where the processor expects it to.
  for (const micropather::NeighborCost& answer : graphAnswers_) {
    neighbors_.push_back({answer.cost != kInfiniteCost ? pool_.GetNode(answer.state) : node, answer.cost});
  }
  open_.MakeRoomFor(pool_.Nodes().size());
  SolverNode& fetched = pool_.Node(node);
  fetched.neighborCount = static_cast<std::int32_t>(neighbors_.size());
  if (!neighbors_.empty()) fetched.neighborCacheIndex = pool_.PushNeighbors(neighbors_);
  return neighbors_;
}

template <PathSolver::Estimate kEstimate>
float PathSolver::EstimateToGoal(std::uint32_t state, std::uint32_t end) {
  return kEstimate == Estimate::Used ? graph_.EstimateCost(state, end) : 0.0f;
}

template <PathSolver::Estimate kEstimate>
std::optional<PathResult> PathSolver::Search(std::uint32_t start, std::uint32_t end, std::vector<std::uint32_t>& path,
                                             float& cost, float cap, const Deadline& deadline) {
  cost = 0;
  NextFrame();
  open_.Clear();
  const std::uint32_t first = pool_.GetNode(start);
  open_.MakeRoomFor(pool_.Nodes().size());
  SearchRecord& startRecord = pool_.Node(first).search;
  startRecord = {frame_, 0, EstimateToGoal<kEstimate>(start, end), SolverNode::kNone};
  open_.Push(first, startRecord.TotalCost());
  while (!open_.IsEmpty()) {
    if (deadline.HasPassed(expanded_)) return PathResult::PathTimeLimit;
    const std::uint32_t current = open_.Pop();
    ++expanded_;
    const SearchRecord& record = pool_.Node(current).search;
    if (cap > 0 && record.TotalCost() > cap) {
      cost = record.TotalCost();
      return PathResult::PathCostCap;
    }
    if (pool_.Node(current).state == end) {
      if (cap > 0 && record.costFromStart > cap) {
        cost = record.costFromStart;
        return PathResult::PathCostCap;
      }
      cost = record.costFromStart;
      BuildPath(current, start, end, path);
      return PathResult::PathSolved;
    }
    const float costFromStart = record.costFromStart;
    // A step whose cost and remaining estimate fall below this shows the estimate here to
    // overstate.
    const float leastConsistent = record.estimateToGoal / kEstimateSlack;
    const std::span<const NodeNeighbor> neighbors = NodeNeighbors(current);
    // Fetching the neighbours may grow the pool, so its nodes are taken after it; held in
    // locals, they and the frame stay in registers across the graph's calls.
    const std::span<SolverNode> nodes = pool_.Nodes();
    const std::uint32_t frame = frame_;
    for (const NodeNeighbor& neighbor : neighbors) {
      const float newCost = costFromStart + neighbor.cost;
      SearchRecord& next = nodes[neighbor.node].search;
      // Most neighbours have been reached before (most are closed): the other branches are
      // laid out of the way of that path.
      if (next.frame != frame) [[unlikely]] {
        next = {frame, newCost, EstimateToGoal<kEstimate>(nodes[neighbor.node].state, end), current};
        open_.Push(neighbor.node, next.TotalCost());
      } else if (newCost < next.costFromStart) [[unlikely]] {
        next.parent = current;
        next.costFromStart = newCost;
        if (open_.Contains(neighbor.node)) open_.Update(neighbor.node, next.TotalCost());
      }
      if (kEstimate == Estimate::Used && neighbor.cost + next.estimateToGoal < leastConsistent) return std::nullopt;
    }
  }
  if (routeCache_) routeCache_->AddNoSolution(end, start);
  exhausted_ = true;
  return PathResult::PathNotFound;
}

bool PathSolver::ReachedInLastSearch(std::uint32_t state) const {
  const std::uint32_t node = pool_.Find(state);
  return node != SolverNode::kNone && frame_ != 0 && pool_.Node(node).search.frame == frame_;
}

void PathSolver::BuildPath(std::uint32_t goal, std::uint32_t start, std::uint32_t end,
                           std::vector<std::uint32_t>& path) {
  routeNodes_.clear();
  for (std::uint32_t node = goal; node != SolverNode::kNone; node = pool_.Node(node).search.parent) routeNodes_.push_back(node);
  if (routeNodes_.size() < 3) {
    path.assign({start, end});
  } else {
    path.resize(routeNodes_.size());
    path.front() = start;
    path.back() = end;
    for (std::size_t i = 1; i + 1 < routeNodes_.size(); ++i) path[i] = pool_.Node(routeNodes_[routeNodes_.size() - 1 - i]).state;
  }
  // Pricing the steps is skipped when the cache would not store them.
  if (routeCache_ && routeCache_->HasRoomForPath(path.size())) CacheRoute(path);
}

void PathSolver::CacheRoute(std::span<const std::uint32_t> path) {
  // routeNodes_ holds the path's nodes from the goal back to the start.
  stepCosts_.clear();
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const std::uint32_t from = routeNodes_[routeNodes_.size() - 1 - i];
    const std::uint32_t to = routeNodes_[routeNodes_.size() - 2 - i];
    float stepCost = kInfiniteCost;
    for (const NodeNeighbor& neighbor : NodeNeighbors(from)) {
      if (neighbor.node == to) {
        stepCost = neighbor.cost;
        break;
      }
    }
    stepCosts_.push_back(stepCost);
  }
  routeCache_->AddPath(path, stepCosts_);
}
