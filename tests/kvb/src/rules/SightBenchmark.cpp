#include <benchmark/benchmark.h>

#include <memory>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/DemoGame.h"
#include "tests/support/TitleScope.h"

namespace {

// The playable scenario on the large map with its reinforcements placed on their entry
// hexes as well, at noon in clear weather; null when it does not open.
std::unique_ptr<Control> DeployedVeldmark() {
  std::unique_ptr<Control> game = OpenDemoGame(FWN_GAME_HOME, "Veldmark.scn");
  if (!game) return nullptr;
  PlaceAllReinforcements(*game);
  game->turnState.date.hour = 12;
  game->turnState.date.minute = 0;
  game->weatherPeriod = kNoWeatherPeriod;
  return game;
}

int UnitsOnMap(const Control& game) {
  int units = 0;
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) units += game.unitStacks[x][y].Count();
  }
  return units;
}

// Both sides' spotted grids rebuilt, once with each side phasing.
void BM_RecomputeSpottingBothSides(benchmark::State& state) {
  const TitleScope title;
  const auto game = DeployedVeldmark();
  if (!game) {
    state.SkipWithError("the scenario does not open");
    return;
  }
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      game->turnState.side = side;
      game->RecomputeSpotting();
    }
    benchmark::DoNotOptimize(game->spotted[0][0][0]);
  }
  state.counters["units"] = UnitsOnMap(*game);
}
BENCHMARK(BM_RecomputeSpottingBothSides)->Unit(benchmark::kMillisecond);

// One line of sight over the longest distances of the large map: a general walk corner to
// corner, a row across and a column down, over the deployed armies as a spotting sweep
// sees them. On the real ground the line ends at its first obstacle; on the ground
// levelled, with every height at 0, nothing blocks and the whole line is traced.
void BM_LineOfSightLongest(benchmark::State& state, HexCoor from, HexCoor to, bool levelled) {
  const TitleScope title;
  const auto game = DeployedVeldmark();
  if (!game) {
    state.SkipWithError("the scenario does not open");
    return;
  }
  if (levelled) {
    game->GetPdtTable()->heights = HeightValues();
    for (int x = 0; x < game->grid.Width(); ++x) {
      for (int y = 0; y < game->grid.Height(); ++y) game->grid.Cell(x, y).level = 0;
    }
  }
  game->spottingSweep = true;
  for (auto _ : state) benchmark::DoNotOptimize(game->LineOfSight(from.x, from.y, to.x, to.y, false));
  state.counters["hexes"] = HexDistance(from.x, from.y, to.x, to.y);
  state.counters["visible"] = game->LineOfSight(from.x, from.y, to.x, to.y, false) ? 1 : 0;
  state.counters["blocked_at_x"] = game->blockingHex.x;
}
BENCHMARK_CAPTURE(BM_LineOfSightLongest, corner_to_corner, HexCoor(0, 0), HexCoor(59, 39), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LineOfSightLongest, along_a_row, HexCoor(0, 20), HexCoor(58, 20), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LineOfSightLongest, down_a_column, HexCoor(30, 0), HexCoor(30, 39), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LineOfSightLongest, corner_to_corner_levelled, HexCoor(0, 0), HexCoor(59, 39), true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LineOfSightLongest, along_a_row_levelled, HexCoor(0, 20), HexCoor(58, 20), true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LineOfSightLongest, down_a_column_levelled, HexCoor(30, 0), HexCoor(30, 39), true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
