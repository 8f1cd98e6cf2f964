#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "kvb/src/rules/path/PathSolver.h"

namespace {

constexpr float kBlocked = std::numeric_limits<float>::max();

// A small graph given by its steps, in the order its neighbours are listed, with an
// estimate per state toward the one goal the test asks for (0 when not given). Counts the
// neighbour questions the solver asks.
class ToyGraph : public micropather::Graph {
public:
  void Step(std::uint32_t from, std::uint32_t to, float cost) { steps_[from].push_back({to, cost}); }
  void Estimate(std::uint32_t state, float estimate) { estimates_[state] = estimate; }
  void SetCost(std::uint32_t from, std::uint32_t to, float cost) {
    for (micropather::NeighborCost& step : steps_[from]) {
      if (step.state == to) step.cost = cost;
    }
  }
  int Questions() const { return questions_; }

  float EstimateCost(std::uint32_t a, std::uint32_t /*b*/) override {
    const auto found = estimates_.find(a);
    return found == estimates_.end() ? 0.0f : found->second;
  }
  void NeighborCosts(std::uint32_t state, std::vector<micropather::NeighborCost>& neighbors) override {
    ++questions_;
    const auto found = steps_.find(state);
    if (found != steps_.end()) neighbors.insert(neighbors.end(), found->second.begin(), found->second.end());
  }
  void PrintState(std::uint32_t /*state*/) override {}

private:
  std::map<std::uint32_t, std::vector<micropather::NeighborCost>> steps_;
  std::map<std::uint32_t, float> estimates_;
  int questions_ = 0;
};

// A clock that moves on by a fixed step each time it is read.
struct SteppingClock {
  std::int64_t now = 0;
  std::int64_t step = 0;
  std::int64_t Read() { return now += step; }
};

struct Answer {
  PathResult result;
  std::vector<std::uint32_t> path;
  float cost;
};

Answer Ask(PathSolver& solver, std::uint32_t start, std::uint32_t end, float cap = 0, int timeLimitMs = 0) {
  Answer answer{PathResult::PathNotCached, {99}, cap};
  answer.result = solver.Solve(start, end, answer.path, answer.cost, timeLimitMs);
  return answer;
}

// 1 -2-> 2 -3-> 3 -1-> 4, back from 2 to 1; 6 -1-> 1; blocked steps 1 -> 4 and 7 -> 4;
// 4 and 5 have no neighbours.
ToyGraph Chain() {
  ToyGraph graph;
  graph.Step(1, 4, kBlocked);
  graph.Step(1, 2, 2);
  graph.Step(2, 1, 2);
  graph.Step(2, 3, 3);
  graph.Step(3, 4, 1);
  graph.Step(6, 1, 1);
  graph.Step(7, 4, kBlocked);
  return graph;
}

TEST(PathSolverTest, ResultCodes) {
  struct Row {
    const char* what;
    std::uint32_t start, end;
    float cap;
    int timeLimitMs;
    std::int64_t clockStep;
    PathResult result;
    std::vector<std::uint32_t> path;
    float cost;
  };
  const Row rows[] = {
      {"solved", 1, 4, 0, 0, 0, PathResult::PathSolved, {1, 2, 3, 4}, 6},
      {"one step", 1, 2, 0, 0, 0, PathResult::PathSolved, {1, 2}, 2},
      {"start is end", 3, 3, 5, 10, 0, PathResult::PathStartIsEnd, {}, 0},
      {"no path: the blocked step is never taken", 7, 4, 0, 0, 0, PathResult::PathNotFound, {}, 0},
      {"no neighbours", 5, 1, 0, 0, 0, PathResult::PathNotFound, {}, 0},
      {"time limit", 1, 4, 0, 2, 1000000, PathResult::PathTimeLimit, {}, 0},
      {"a time limit of 0 sets none", 1, 4, 0, 0, 1000000000, PathResult::PathSolved, {1, 2, 3, 4}, 6},
      {"a negative time limit sets none", 1, 4, 0, -1, 1000000000, PathResult::PathSolved, {1, 2, 3, 4}, 6},
      {"time within the limit", 1, 4, 0, 1000, 1000000, PathResult::PathSolved, {1, 2, 3, 4}, 6},
      {"cost cap", 1, 4, 5, 0, 0, PathResult::PathCostCap, {}, 6},
      {"a cap the path meets", 1, 4, 6, 0, 0, PathResult::PathSolved, {1, 2, 3, 4}, 6},
      {"a cap of 0 sets none", 1, 4, 0, 0, 0, PathResult::PathSolved, {1, 2, 3, 4}, 6},
      {"a negative cap sets none", 1, 4, -3, 0, 0, PathResult::PathSolved, {1, 2, 3, 4}, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ToyGraph graph = Chain();
    SteppingClock clock{0, row.clockStep};
    PathSolver solver(graph, 8, 6, true, [&clock] { return clock.Read(); });
    const Answer answer = Ask(solver, row.start, row.end, row.cap, row.timeLimitMs);
    EXPECT_EQ(answer.result, row.result);
    EXPECT_EQ(answer.path, row.path);
    EXPECT_EQ(answer.cost, row.cost);
    if (row.result == PathResult::PathStartIsEnd) {
      EXPECT_EQ(graph.Questions(), 0);
    }
  }
}

// The cap stops a search as soon as the cheapest open node's total is above it, and gives
// that total back.
TEST(PathSolverTest, TheCapStopsAtTheFirstTotalAboveIt) {
  ToyGraph graph = Chain();
  graph.Estimate(1, 6);
  graph.Estimate(2, 4);
  graph.Estimate(3, 1);
  PathSolver solver(graph, 8, 6, false);
  const Answer answer = Ask(solver, 1, 4, 2.5f);
  EXPECT_EQ(answer.result, PathResult::PathCostCap);
  EXPECT_EQ(answer.cost, 6);
  EXPECT_TRUE(answer.path.empty());
}

// An estimate that overstates a step (a road cheaper than the least cost the estimate
// counts on) must not make the cap refuse a target within it, nor lead to a dearer path.
TEST(PathSolverTest, AnEstimateThatOverstatesStillFindsTheTargetWithinTheCap) {
  // 1 -> 2 -> 3 -> 4 at 1 a step, the estimate counting 3 a step; 1 -> 5 -> 4 at 4 a step.
  ToyGraph graph;
  graph.Step(1, 2, 1);
  graph.Step(1, 5, 4);
  graph.Step(2, 3, 1);
  graph.Step(3, 4, 1);
  graph.Step(5, 4, 4);
  graph.Estimate(1, 9);
  graph.Estimate(2, 6);
  graph.Estimate(3, 3);
  graph.Estimate(5, 3);
  for (const float cap : {0.0f, 3.0f, 4.0f}) {
    SCOPED_TRACE(cap);
    PathSolver solver(graph, 8, 6, true);
    const Answer answer = Ask(solver, 1, 4, cap);
    EXPECT_EQ(answer.result, PathResult::PathSolved);
    EXPECT_EQ(answer.path, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(answer.cost, 3);
  }
  // The overstated steps lie beyond a node the search never expands: only the cap shows it.
  ToyGraph hidden;
  hidden.Step(1, 2, 1);
  hidden.Step(2, 3, 1);
  hidden.Step(3, 4, 1);
  hidden.Estimate(2, 10);
  PathSolver solver(hidden, 8, 6, true);
  const Answer answer = Ask(solver, 1, 4, 5);
  EXPECT_EQ(answer.result, PathResult::PathSolved);
  EXPECT_EQ(answer.cost, 3);
  EXPECT_EQ(Ask(solver, 1, 4, 2).result, PathResult::PathCostCap);
}

// Among open nodes of equal total the heap decides: a parent stays above an equal child,
// and a left child rises before an equal right one. The node expanded first becomes the
// goal's parent.
TEST(PathSolverTest, TiesFollowTheHeapOrder) {
  struct Row {
    const char* what;
    std::vector<std::pair<std::uint32_t, float>> fromStart;
    std::vector<std::uint32_t> toGoal;
    std::vector<std::uint32_t> path;
  };
  const Row rows[] = {
      {"first listed of two", {{2, 1}, {3, 1}}, {2, 3}, {1, 2, 9}},
      // After 2 is taken, 4 moves to the top and stays above its equal child 3.
      {"the moved parent stays", {{2, 1}, {3, 1}, {4, 1}}, {3, 4}, {1, 4, 9}},
      // After 2 is taken, 3 (cost 3) moves to the top; of its equal children the left one,
      // 5, listed after 4, rises.
      {"left child first", {{2, 1}, {3, 3}, {4, 2}, {5, 2}}, {4, 5}, {1, 5, 9}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ToyGraph graph;
    for (const auto& [state, cost] : row.fromStart) graph.Step(1, state, cost);
    for (const std::uint32_t state : row.toGoal) graph.Step(state, 9, 1);
    PathSolver solver(graph, 8, 6, false);
    EXPECT_EQ(Ask(solver, 1, 9).path, row.path);
  }
}

// Routes and neighbour costs found once answer again, even after the graph's costs have
// changed, until the solver is reset or its cost key changes.
TEST(PathSolverTest, CachedAnswersLastUntilTheCostKeyChanges) {
  ToyGraph graph = Chain();
  graph.Step(1, 3, 7);
  PathSolver solver(graph, 8, 6, true);
  solver.SetCostKey(1);
  EXPECT_EQ(Ask(solver, 1, 4).cost, 6);
  const int questions = graph.Questions();
  graph.SetCost(2, 3, 10);
  graph.SetCost(1, 4, 1);

  // Same key: the route from the cache, from every hex of it, and the neighbour costs, the
  // blocked step 1 -> 4 among them.
  EXPECT_EQ(Ask(solver, 1, 4).path, (std::vector<std::uint32_t>{1, 2, 3, 4}));
  EXPECT_EQ(solver.ExpandedCount(), 0u);
  EXPECT_EQ(Ask(solver, 2, 4).cost, 4);
  EXPECT_EQ(Ask(solver, 6, 4).cost, 7);
  EXPECT_EQ(graph.Questions(), questions + 1);
  EXPECT_EQ(solver.RouteCache()->HitCount(), 2);
  solver.SetCostKey(1);
  EXPECT_EQ(Ask(solver, 1, 4).cost, 6);

  // A new key: the new costs, the step 1 -> 4 open now.
  solver.SetCostKey(2);
  const Answer answer = Ask(solver, 1, 4);
  EXPECT_EQ(answer.path, (std::vector<std::uint32_t>{1, 4}));
  EXPECT_EQ(answer.cost, 1);
  EXPECT_EQ(Ask(solver, 2, 4).cost, 3);
  EXPECT_EQ(Ask(solver, 2, 3).cost, 9);
  EXPECT_EQ(Ask(solver, 6, 4).cost, 2);
}

// What was found before any key was set is under no known key: the first key set, whatever
// its value, does not reuse it.
TEST(PathSolverTest, TheFirstCostKeyForgetsWhatWasFoundWithoutOne) {
  for (const std::uint64_t key : {0ull, 5ull}) {
    SCOPED_TRACE(key);
    ToyGraph graph = Chain();
    PathSolver solver(graph, 8, 6, true);
    EXPECT_EQ(Ask(solver, 1, 4).cost, 6);
    graph.SetCost(2, 3, 10);
    solver.SetCostKey(key);
    EXPECT_EQ(Ask(solver, 1, 4).cost, 13);
    EXPECT_EQ(Ask(solver, 2, 4).cost, 11);
  }
}

// The pool tells the nodes of one reset from those of the next by a generation number of
// 16 bits; when it wraps, a node made many resets ago must not come back with its old
// neighbour list.
TEST(PathSolverTest, NodesOfLongAgoStayGoneWhenTheGenerationWraps) {
  ToyGraph graph = Chain();
  PathSolver solver(graph, 8, 6, true);
  EXPECT_EQ(Ask(solver, 1, 4).cost, 6);
  graph.SetCost(2, 3, 10);
  // Each reset after a search starts a new generation; these searches leave 2 and 3 alone.
  // After 2^16 of them the generation number is the one 2 and 3 were made in.
  constexpr int kGenerations = 1 << 16;
  for (int generation = 0; generation < kGenerations; ++generation) {
    solver.Reset();
    ASSERT_EQ(Ask(solver, 6, 1).cost, 1);
  }
  EXPECT_EQ(Ask(solver, 1, 4).cost, 13);
}

TEST(PathSolverTest, AMissingPathIsStoredUntilReset) {
  ToyGraph graph = Chain();
  PathSolver solver(graph, 8, 6, true);
  EXPECT_EQ(Ask(solver, 4, 1).result, PathResult::PathNotFound);
  const int questions = graph.Questions();
  EXPECT_EQ(Ask(solver, 4, 1).result, PathResult::PathNotFound);
  EXPECT_EQ(solver.ExpandedCount(), 0u);
  EXPECT_EQ(graph.Questions(), questions);

  graph.Step(4, 1, 5);
  EXPECT_EQ(Ask(solver, 4, 1).result, PathResult::PathNotFound);
  solver.Reset();
  const Answer answer = Ask(solver, 4, 1);
  EXPECT_EQ(answer.result, PathResult::PathSolved);
  EXPECT_EQ(answer.cost, 5);
}

// A cached route dearer than the cap is refused by the cap.
TEST(PathSolverTest, TheCapAppliesToCachedRoutes) {
  ToyGraph graph = Chain();
  PathSolver solver(graph, 8, 6, true);
  Ask(solver, 1, 4);
  const Answer answer = Ask(solver, 1, 4, 5);
  EXPECT_EQ(answer.result, PathResult::PathCostCap);
  EXPECT_EQ(answer.cost, 6);
  EXPECT_EQ(solver.ExpandedCount(), 0u);
}

// A pool and caches far smaller than the graph grow or stop caching, and a reset gives the
// grown storage back; the answers stay.
TEST(PathSolverTest, ASmallPoolServesALargeGraph) {
  ToyGraph graph;
  for (std::uint32_t state = 1; state < 200; ++state) {
    graph.Step(state, state + 1, 1);
    graph.Step(state + 1, state, 1);
  }
  PathSolver solver(graph, 4, 1, true);
  for (int round = 0; round < 3; ++round) {
    if (round == 2) solver.Reset();
    const Answer answer = Ask(solver, 1, 200);
    EXPECT_EQ(answer.result, PathResult::PathSolved);
    EXPECT_EQ(answer.cost, 199);
    EXPECT_EQ(answer.path.size(), 200u);
    EXPECT_EQ(Ask(solver, 150, 3).cost, 147);
  }
}

}  // namespace
