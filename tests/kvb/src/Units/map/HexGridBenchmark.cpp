#include <benchmark/benchmark.h>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/HexGrid.h"

namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 40;

// Distances from one hex to every hex of a large map, as the rules' range scans take them.
void BM_HexDistanceOverTheMap(benchmark::State& state) {
  for (auto _ : state) {
    int sum = 0;
    for (int x = 0; x < kWidth; ++x) {
      for (int y = 0; y < kHeight; ++y) sum += HexDistance(29, 19, x, y);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_HexDistanceOverTheMap);

HexGrid LargeGrid() {
  HexGrid grid;
  grid.Init(kWidth, kHeight);
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      grid.Cell(x, y).terrain = static_cast<TerrainType>((x * 7 + y * 3) % kTerrainTypeCount);
      if ((x + y) % 5 == 0) grid.Cell(x, y).SetFeature(HexDirection::Down, HexsideFeature::Road);
    }
  }
  grid.MirrorAllHexsides();
  return grid;
}

// Every hex's terrain test and its six neighbours' road test, the shape of a path search's step.
void BM_GridAccessWithNeighbours(benchmark::State& state) {
  const HexGrid grid = LargeGrid();
  for (auto _ : state) {
    int count = 0;
    for (int x = 0; x < kWidth; ++x) {
      for (int y = 0; y < kHeight; ++y) {
        count += grid.IsObstructedTerrain(x, y, false, false);
        for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
          HexCoor next;
          if (grid.Neighbor(d, x, y, next)) count += grid.HasRoadBetween(x, y, next.x, next.y);
        }
      }
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_GridAccessWithNeighbours);

}  // namespace

BENCHMARK_MAIN();
