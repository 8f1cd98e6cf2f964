#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "kvb/src/rules/path/PathSolver.h"
#include "tests/kvb/src/rules/path/PathWorkload.h"

namespace {

using path_workload::CostTotals;
using path_workload::HexCostGraph;
using path_workload::Query;
using path_workload::SolverUse;

// The workload's queries on a width x height map, one run of all of them per iteration:
// the solver kept across the queries (as a planner uses it) or reset before each (as a
// single path request does). Arguments: width, height, 1 to reset before each query.
void BM_PathQueries(benchmark::State& state) {
  HexCostGraph graph(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const SolverUse use = state.range(2) != 0 ? SolverUse::ResetEachQuery : SolverUse::Reused;
  const std::vector<Query> queries = path_workload::MakeQueries(graph);
  PathSolver solver(graph, static_cast<std::uint32_t>(graph.Width() * graph.Height()), 6, true);
  CostTotals totals;
  for (auto _ : state) {
    solver.Reset();
    totals = path_workload::RunQueries(solver, queries, use);
    benchmark::DoNotOptimize(totals);
  }
  const auto queryCount = static_cast<double>(queries.size());
  state.counters["queries_per_s"] =
      benchmark::Counter(queryCount * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["nodes_per_query"] = static_cast<double>(totals.nodesExpanded) / queryCount;
  char label[96];
  std::snprintf(label, sizeof label, "cost_sum=%llu cost_fnv1a64=0x%016llx",
                static_cast<unsigned long long>(totals.costSum), static_cast<unsigned long long>(totals.costFnv1a64));
  state.SetLabel(label);
}
BENCHMARK(BM_PathQueries)
    ->ArgNames({"width", "height", "reset"})
    ->Args({60, 40, 0})
    ->Args({60, 40, 1})
    ->Args({200, 200, 0})
    ->Args({200, 200, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
