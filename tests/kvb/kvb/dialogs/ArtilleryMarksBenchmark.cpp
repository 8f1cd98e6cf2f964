#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "kvb/kvb/dialogs/ArtilleryRoster.h"
#include "kvb/src/Ai/control/Control.h"
#include "tests/kvb/kvb/dialogs/ArtilleryWorkload.h"
#include "tests/support/TitleScope.h"

namespace {

// The artillery dialog's fire marks on the large demo map with the armies in contact
// (see VeldmarkInContact): the demo's own guns, and massed guns in every hex of the first side.
// The game of one benchmark; null, with the benchmark skipped, when the scenario does not open.
struct MarksWorkload {
  MarksWorkload(benchmark::State& state, bool massed) : game(VeldmarkInContact(FWN_GAME_HOME, massed)) {
    if (!game) state.SkipWithError("the scenario does not open");
  }
  TitleScope title;
  std::unique_ptr<Control> game;
};

ArtilleryRoster FilledRoster(Control& game) {
  ArtilleryRoster roster(game);
  for (const ArtilleryEntry& gun : CollectArtillery(game)) roster.AddEntry(gun.position, gun.x, gun.y);
  return roster;
}

int SpottedEnemyHexes(const Control& game) {
  int hexes = 0;
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) hexes += game.HasEnemyUnits(x, y) && game.EnemySpottedLevel(x, y) == 1;
  }
  return hexes;
}

void Count(benchmark::State& state, const Control& game, const ArtilleryRoster& roster, long checks) {
  int marked = 0;
  for (int row = 0; row < roster.Count(); ++row) marked += !roster.IsGreyed(row);
  state.counters["guns"] = roster.Count();
  state.counters["marked"] = marked;
  state.counters["enemy_hexes"] = SpottedEnemyHexes(game);
  state.counters["fire_checks"] = static_cast<double>(checks);
}

// Opening the dialog: the guns collected and marked afresh.
void BM_ArtilleryRefresh(benchmark::State& state, bool massed) {
  const MarksWorkload workload(state, massed);
  if (!workload.game) return;
  Control& game = *workload.game;
  long checks = 0;
  for (auto _ : state) {
    ArtilleryRoster roster = FilledRoster(game);
    roster.UpdateFireMarks();
    checks = roster.FireChecks();
    benchmark::DoNotOptimize(roster.IsGreyed(0));
  }
  ArtilleryRoster roster = FilledRoster(game);
  roster.UpdateFireMarks();
  Count(state, game, roster, checks);
}
BENCHMARK_CAPTURE(BM_ArtilleryRefresh, demo, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ArtilleryRefresh, massed_guns, true)->Unit(benchmark::kMicrosecond);

// After a gun fired and left the list: the guns that remain marked again, as each removal
// does.
void BM_ArtilleryMarksAfterRemoval(benchmark::State& state, bool massed) {
  const MarksWorkload workload(state, massed);
  if (!workload.game) return;
  Control& game = *workload.game;
  ArtilleryRoster roster = FilledRoster(game);
  roster.UpdateFireMarks();
  const long before = roster.FireChecks();
  for (auto _ : state) {
    roster.UpdateFireMarks();
    benchmark::DoNotOptimize(roster.IsGreyed(0));
  }
  const long perUpdate = state.iterations() > 0 ? (roster.FireChecks() - before) / state.iterations() : 0;
  Count(state, game, roster, perUpdate);
}
BENCHMARK_CAPTURE(BM_ArtilleryMarksAfterRemoval, demo, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ArtilleryMarksAfterRemoval, massed_guns, true)->Unit(benchmark::kMicrosecond);

// For comparison: every gun tried at every spotted enemy hex, as the marks are defined.
void BM_ArtilleryMarksEveryPair(benchmark::State& state, bool massed) {
  const MarksWorkload workload(state, massed);
  if (!workload.game) return;
  Control& game = *workload.game;
  const std::vector<ArtilleryEntry> guns = CollectArtillery(game);
  for (auto _ : state) benchmark::DoNotOptimize(PlainFireMarks(game, guns));
  state.counters["guns"] = static_cast<double>(guns.size());
  state.counters["enemy_hexes"] = SpottedEnemyHexes(game);
}
BENCHMARK_CAPTURE(BM_ArtilleryMarksEveryPair, demo, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ArtilleryMarksEveryPair, massed_guns, true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
