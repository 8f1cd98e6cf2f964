#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemKind.h"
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

// The reachable area of every unit of a division of the demo battle on its 60 x 40 map,
// as the map view's movement highlight asks for it, one unit after another.
void BM_ReachableAreaOfADivision(benchmark::State& state) {
  const TitleScope title;
  const std::unique_ptr<Control> game = OpenDemoGame(FWN_GAME_HOME, "Veldmark.scn");
  if (!game) {
    state.SkipWithError("the scenario does not open");
    return;
  }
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

}  // namespace
