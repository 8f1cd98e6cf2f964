#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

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

// A sub-map's label edits: n inserts of rising texts, then a deletion of every other label.
void BM_SubMapLabelEdits(benchmark::State& state) {
  const int inserts = static_cast<int>(state.range(0));
  std::vector<MapLabel> edits;
  for (int i = 0; i < inserts; ++i) {
    MapLabel label;
    label.x = i % 100;
    label.y = i / 100;
    label.text = ("Place " + std::to_string(1000000 + i)).c_str();
    edits.push_back(label);
  }
  for (int i = 0; i < inserts; i += 2) {
    MapLabel deletion = edits[static_cast<std::size_t>(i)];
    deletion.text = "";
    edits.push_back(deletion);
  }
  for (auto _ : state) {
    HexGrid grid;
    grid.ApplyLabelEdits(edits);
    benchmark::DoNotOptimize(grid.labels.Count());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(edits.size()));
}
BENCHMARK(BM_SubMapLabelEdits)->Arg(1000)->Arg(10000)->Arg(66667)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
