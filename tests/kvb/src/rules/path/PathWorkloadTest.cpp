#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/rules/path/PathSolver.h"
#include "tests/kvb/src/rules/path/PathWorkload.h"

namespace {

using path_workload::CostTotals;
using path_workload::LeastCosts;
using path_workload::HexCostGraph;
using path_workload::MakeQueries;
using path_workload::Query;
using path_workload::SolverUse;

std::uint32_t StateOf(const HexCostGraph& graph, int x, int y) { return static_cast<std::uint32_t>(y * graph.Width() + x); }


TEST(PathWorkloadTest, TheMapsHaveTheirCheckValues) {
  const HexCostGraph small(60, 40);
  const std::vector<int> firstRow = {3, 2, 2, 2, 1, 2, 3, 3, 2, 3, 2, 2, 3, 2, 4, 3, 2, 4, 4, 3};
  for (int x = 0; x < 20; ++x) EXPECT_EQ(small.Cost(x, 0), firstRow[static_cast<std::size_t>(x)]) << "x " << x;
  EXPECT_EQ(small.PassableStates().size(), 2159u);
  EXPECT_EQ(HexCostGraph(200, 200).PassableStates().size(), 35979u);
}

// The estimate is the hex distance between any two hexes, and every neighbour of the
// workload's order is one step away.
TEST(PathWorkloadTest, TheEstimateIsTheHexDistance) {
  constexpr int kWidth = 9;
  constexpr int kHeight = 7;
  HexCostGraph graph(kWidth, kHeight);
  for (std::uint32_t from = 0; from < kWidth * kHeight; ++from) {
    const int x = static_cast<int>(from) % kWidth;
    const int y = static_cast<int>(from) / kWidth;
    for (std::uint32_t to = 0; to < kWidth * kHeight; ++to) {
      EXPECT_EQ(graph.EstimateCost(from, to),
                static_cast<float>(HexDistance(x, y, static_cast<int>(to) % kWidth, static_cast<int>(to) / kWidth)))
          << from << " to " << to;
    }
    for (const std::uint32_t next : graph.Neighbors(from)) EXPECT_EQ(graph.EstimateCost(from, next), 1.0f);
  }
}

TEST(PathWorkloadTest, TheFirstQueriesHaveTheirCheckValues) {
  struct Row {
    int width, height;
    int x0, y0, x1, y1;
    float cost0;
    int x2, y2, x3, y3;
    float cost1;
  };
  for (const Row& row : {Row{60, 40, 55, 38, 30, 3, 86, 6, 23, 13, 29, 22},
                         Row{200, 200, 161, 92, 103, 114, 104, 109, 128, 27, 160, 152}}) {
    HexCostGraph graph(row.width, row.height);
    const std::vector<Query> queries = MakeQueries(graph, 2);
    EXPECT_EQ(queries[0].start, StateOf(graph, row.x0, row.y0));
    EXPECT_EQ(queries[0].goal, StateOf(graph, row.x1, row.y1));
    EXPECT_EQ(queries[1].start, StateOf(graph, row.x2, row.y2));
    EXPECT_EQ(queries[1].goal, StateOf(graph, row.x3, row.y3));
    PathSolver solver(graph, static_cast<std::uint32_t>(row.width * row.height), 6, true);
    std::vector<std::uint32_t> path;
    float cost = 0;
    ASSERT_EQ(solver.Solve(queries[0].start, queries[0].goal, path, cost, 0), PathResult::PathSolved);
    EXPECT_EQ(cost, row.cost0);
    cost = 0;
    ASSERT_EQ(solver.Solve(queries[1].start, queries[1].goal, path, cost, 0), PathResult::PathSolved);
    EXPECT_EQ(cost, row.cost1);
  }
}

// Every answer of the solver, kept across the queries or reset before each, is the least
// cost that a plain Dijkstra finds.
TEST(PathWorkloadTest, SolverCostsMatchAPlainDijkstra) {
  HexCostGraph graph(60, 40);
  const std::vector<Query> queries = MakeQueries(graph);
  const std::vector<std::int64_t> least = LeastCosts(graph, queries);
  CostTotals expected;
  for (const std::int64_t cost : least) expected.Add(cost);
  for (const SolverUse use : {SolverUse::Reused, SolverUse::ResetEachQuery}) {
    PathSolver solver(graph, 60 * 40, 6, true);
    std::vector<std::uint32_t> path;
    CostTotals totals;
    for (std::size_t i = 0; i < queries.size(); ++i) {
      const Query& query = queries[i];
      if (use == SolverUse::ResetEachQuery) solver.Reset();
      float cost = 0;
      const PathResult result = solver.Solve(query.start, query.goal, path, cost, 0);
      totals.Add(result == PathResult::PathSolved ? static_cast<std::int64_t>(cost) : -1);
      if (least[i] < 0) {
        EXPECT_EQ(result, PathResult::PathNotFound);
        continue;
      }
      ASSERT_EQ(result, PathResult::PathSolved);
      EXPECT_EQ(cost, static_cast<float>(least[i]));
      // The path is a chain of neighbours from start to goal whose entry costs add up.
      ASSERT_GE(path.size(), 2u);
      EXPECT_EQ(path.front(), query.start);
      EXPECT_EQ(path.back(), query.goal);
      std::int64_t walked = 0;
      for (std::size_t step = 1; step < path.size(); ++step) {
        const std::vector<std::uint32_t> around = graph.Neighbors(path[step - 1]);
        ASSERT_NE(std::find(around.begin(), around.end(), path[step]), around.end());
        walked += graph.Cost(static_cast<int>(path[step]) % 60, static_cast<int>(path[step]) / 60);
      }
      EXPECT_EQ(walked, least[i]);
    }
    EXPECT_EQ(totals, expected);
  }
}

// Every path the solver finds on the workload, and the nodes it expands, as one FNV-1a 64
// over the queries in order: a change to the solver that moves a tie, or expands a node
// more or less, changes the fingerprint. Speed-ups must keep it; only an intended change
// of the search order updates the values.
std::uint64_t PathFingerprint(HexCostGraph& graph, int queryCount, SolverUse use) {
  const std::vector<Query> queries = MakeQueries(graph, queryCount);
  PathSolver solver(graph, static_cast<std::uint32_t>(graph.Width() * graph.Height()), 6, true);
  std::uint64_t hash = 14695981039346656037ull;
  const auto feed = [&hash](std::uint32_t word) {
    for (int byte = 0; byte < 4; ++byte) hash = (hash ^ ((word >> (8 * byte)) & 0xFFu)) * 1099511628211ull;
  };
  std::vector<std::uint32_t> path;
  for (const Query& query : queries) {
    if (use == SolverUse::ResetEachQuery) solver.Reset();
    float cost = 0;
    feed(static_cast<std::uint32_t>(solver.Solve(query.start, query.goal, path, cost, 0)));
    feed(solver.ExpandedCount());
    feed(static_cast<std::uint32_t>(path.size()));
    for (const std::uint32_t state : path) feed(state);
  }
  return hash;
}

TEST(PathWorkloadTest, EveryPathAndExpansionCountKeepsItsFingerprint) {
  struct Row {
    int width, height, queries;
    SolverUse use;
    std::uint64_t fingerprint;
  };
  for (const Row& row : {Row{60, 40, path_workload::kQueryCount, SolverUse::Reused, 0x0db4c55667e556f2ull},
                         Row{60, 40, path_workload::kQueryCount, SolverUse::ResetEachQuery, 0x31ff2384578a51d8ull},
                         Row{200, 200, 200, SolverUse::Reused, 0xe89c0c35235d48fbull}}) {
    HexCostGraph graph(row.width, row.height);
    EXPECT_EQ(PathFingerprint(graph, row.queries, row.use), row.fingerprint)
        << row.width << "x" << row.height << (row.use == SolverUse::Reused ? " reused" : " reset");
  }
}

// With a node budget a time limit counts the nodes expanded: a search the budget cuts stops
// after the same number of nodes on every run, whatever the clock says (here a second passes
// at each reading and would end any search at once), and a budget that just suffices gives
// the path a search without limit finds.
TEST(PathWorkloadTest, ANodeBudgetCutsALongSearchAtTheSameNodeEveryRun) {
  HexCostGraph graph(200, 200);
  const Query query = MakeQueries(graph, 1)[0];
  const auto blockSize = static_cast<std::uint32_t>(graph.Width() * graph.Height());
  std::vector<std::uint32_t> unlimitedPath;
  float unlimitedCost = 0;
  PathSolver unlimited(graph, blockSize, 6, true);
  ASSERT_EQ(unlimited.Solve(query.start, query.goal, unlimitedPath, unlimitedCost, 0), PathResult::PathSolved);
  const std::uint32_t needed = unlimited.ExpandedCount();
  ASSERT_GT(needed, 1000u) << "a long search";

  std::int64_t clockReadings = 0;
  struct Row {
    const char* what;
    int timeLimitMs;
    std::uint32_t nodesPerMs;
    PathResult result;
    std::uint32_t expanded;
  };
  const Row rows[] = {
      {"cut short", 20, 50, PathResult::PathTimeLimit, 1000},
      {"one node short", static_cast<int>(needed) - 1, 1, PathResult::PathTimeLimit, needed - 1},
      {"just enough", static_cast<int>(needed), 1, PathResult::PathSolved, needed},
  };
  for (const Row& row : rows) {
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(::testing::Message() << row.what << ", run " << run);
      PathSolver solver(graph, blockSize, 6, true, [&clockReadings] { return ++clockReadings * 1000000000; });
      solver.SetNodeBudget(row.nodesPerMs);
      std::vector<std::uint32_t> path;
      float cost = 0;
      EXPECT_EQ(solver.Solve(query.start, query.goal, path, cost, row.timeLimitMs), row.result);
      EXPECT_EQ(solver.ExpandedCount(), row.expanded);
      if (row.result == PathResult::PathSolved) {
        EXPECT_EQ(path, unlimitedPath);
        EXPECT_EQ(cost, unlimitedCost);
      } else {
        EXPECT_TRUE(path.empty());
      }
    }
  }
  EXPECT_EQ(clockReadings, 0);
}

}  // namespace
