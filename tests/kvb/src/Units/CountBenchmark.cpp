#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/DemoGame.h"
#include "tests/support/TitleScope.h"
#include "tools/mapmaker/MapSource.h"

namespace {

// An infantry column: the commonest mover of a path search.
class ColumnItem : public Item {
public:
  ItemKind Kind() const override { return ItemKind::Unit; }
  bool Read(OobReader&) override { return false; }
  void Write(std::ostream&, int) const override {}
  int Arm() const override { return kArmInfantry; }
  int MovementAllowance() const override { return 6; }
};

// The large sample map with every movement cost at 2 and every hexside at 1.
std::unique_ptr<Control> LargeGame() {
  auto game = std::make_unique<Control>();
  std::ifstream in(std::filesystem::path(FWN_MAP_SOURCES_DIR) / "Wendmoor.txt");
  MapSource source;
  if (!source.Read(in, "Wendmoor.txt", game->grid)) return game;
  game->AllocateHexTables();
  for (TerrainValues& costs : game->GetPdtTable()->movementCosts) {
    costs.terrain.fill(2);
    costs.terrain[static_cast<int>(TerrainType::Blocked)] = 0;
    costs.hexside.fill(1);
    costs.elevation = 1;
  }
  return game;
}

// Every step out of every hex of the large map, as a path search asks them.
void BM_StepMoveCostOverTheMap(benchmark::State& state) {
  const TitleScope title;
  const auto game = LargeGame();
  ColumnItem item;
  MapUnit unit;
  unit.item = &item;
  unit.strength = 500;
  unit.state = kTravel;
  const int width = game->grid.Width();
  const int height = game->grid.Height();
  for (auto _ : state) {
    int sum = 0;
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) {
        for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) sum += game->StepMoveCost(unit, x, y, d, 1, false, 50);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * width * height * 6);
}
BENCHMARK(BM_StepMoveCostOverTheMap);

// Whether each hex of the large map lies in the enemy's zone of control, for both sides,
// with the armies of the playable scenario deployed on it.
void BM_ZoneOfControlOverTheMap(benchmark::State& state) {
  const TitleScope title;
  const std::unique_ptr<Control> game = OpenDemoGame(FWN_GAME_HOME, "Veldmark.scn");
  if (!game) {
    state.SkipWithError("the scenario does not open");
    return;
  }
  const int width = game->grid.Width();
  const int height = game->grid.Height();
  int units = 0;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) units += game->unitStacks[x][y].Count();
  }
  for (auto _ : state) {
    int inZone = 0;
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) {
        for (int side = 0; side < 2; ++side) inZone += game->IsInEnemyZoc(x, y, side) ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(inZone);
  }
  state.counters["units"] = units;
  state.SetItemsProcessed(state.iterations() * width * height * 2);
}
BENCHMARK(BM_ZoneOfControlOverTheMap);

}  // namespace

BENCHMARK_MAIN();
