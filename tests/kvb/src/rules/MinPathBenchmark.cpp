#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemKind.h"
#include "kvb/src/rules/PathQuery.h"
#include "tests/support/DemoGame.h"
#include "tests/support/TitleScope.h"

namespace {

struct PlacedUnit {
  HexCoor hex;
  MapUnit unit;
};

const Item* DivisionOf(const Item* item) {
  for (; item; item = item->Parent()) {
    if (item->Kind() == ItemKind::Level3) return item;
  }
  return nullptr;
}

// The units on the map of the division with the most of them.
std::vector<PlacedUnit> LargestDivisionOnMap(const Control& game) {
  std::map<const Item*, std::vector<PlacedUnit>> divisions;
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      for (const MapUnit& unit : game.unitStacks[x][y]) {
        if (const Item* division = DivisionOf(unit.item)) divisions[division].push_back({HexCoor(x, y), unit});
      }
    }
  }
  std::vector<PlacedUnit> largest;
  for (auto& [division, units] : divisions) {
    if (units.size() > largest.size()) largest = units;
  }
  return largest;
}

// The demo battle on its 60 x 40 map; null, with the benchmark skipped, when it does not open.
std::unique_ptr<Control> OpenDemoBattle(benchmark::State& state) {
  std::unique_ptr<Control> game = OpenDemoGame(FWN_GAME_HOME, "Veldmark.scn");
  if (!game) state.SkipWithError("the scenario does not open");
  return game;
}

// The reachable area of every unit of a division of the demo battle on its 60 x 40 map,
// as the map view's movement highlight asks for it, one unit after another.
void BM_ReachableAreaOfADivision(benchmark::State& state) {
  const TitleScope title;
  const std::unique_ptr<Control> game = OpenDemoBattle(state);
  if (!game) return;
  const std::vector<PlacedUnit> division = LargestDivisionOnMap(*game);
  if (division.empty()) {
    state.SkipWithError("no division stands on the map");
    return;
  }
  LinkedList<AreaRecord> area;
  std::int64_t records = 0;
  for (auto _ : state) {
    records = 0;
    for (const PlacedUnit& placed : division) {
      game->ReachableArea(placed.hex.x, placed.hex.y, placed.unit, area);
      records += area.Count();
    }
    benchmark::DoNotOptimize(records);
  }
  state.counters["units"] = static_cast<double>(division.size());
  state.counters["hexes_per_unit"] = static_cast<double>(records) / static_cast<double>(division.size());
  state.counters["areas_per_s"] = benchmark::Counter(
      static_cast<double>(division.size()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReachableAreaOfADivision)->Unit(benchmark::kMicrosecond);

// Solver paths of a plain mover class between hexes of the demo battle's map drawn from a
// seeded generator, each from an empty solver, as a single path request makes them.
void BM_SolverPathsAcrossTheDemoMap(benchmark::State& state) {
  const TitleScope title;
  const std::unique_ptr<Control> game = OpenDemoBattle(state);
  if (!game) return;
  constexpr int kSolverMethod = 1;
  constexpr int kQueries = 200;
  std::mt19937 draws(2024);
  std::vector<HexCoor> ends;
  for (int i = 0; i < 2 * kQueries; ++i) {
    ends.emplace_back(static_cast<int>(draws() % static_cast<std::uint32_t>(game->grid.Width())),
                      static_cast<int>(draws() % static_cast<std::uint32_t>(game->grid.Height())));
  }
  LinkedList<HexCoor> path;
  std::int64_t steps = 0;
  for (auto _ : state) {
    steps = 0;
    for (int i = 0; i < kQueries; ++i) {
      int cost = 0;
      const HexCoor from = ends[static_cast<std::size_t>(2 * i)];
      const HexCoor to = ends[static_cast<std::size_t>(2 * i + 1)];
      steps += game->FindPath(from.x, from.y, to.x, to.y, path, cost, kSolverMethod,
                              static_cast<int>(PathMoverClass::ColumnFoot),
                              static_cast<int>(PathQueryMode::QueryPlain), 0, 0);
    }
    benchmark::DoNotOptimize(steps);
  }
  state.counters["steps_sum"] = static_cast<double>(steps);
  state.counters["queries_per_s"] =
      benchmark::Counter(kQueries * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverPathsAcrossTheDemoMap)->Unit(benchmark::kMillisecond);

}  // namespace
