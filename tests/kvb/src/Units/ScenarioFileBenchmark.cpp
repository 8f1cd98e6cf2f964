#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Ai/control/Control.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitleScope.h"

namespace {

std::string PlayableScenario() {
  return ReadWholeFile(std::filesystem::path(FWN_GAME_HOME) / "Scenarios" / "Veldmark.scn");
}

bool OpenAsNewGame(Control& game, std::istream& in) {
  CharString report;
  PhaseReportLists lists;
  return game.OpenScenario(in, report, lists);
}

// Opening the playable scenario: the header, its map and order of battle, the sections,
// the forts, the damage tables and the opening reports.
void BM_OpenPlayableScenario(benchmark::State& state) {
  TitleScope title;
  SetGameHome(FWN_GAME_HOME);
  const std::string text = PlayableScenario();
  auto game = std::make_unique<Control>();
  for (auto _ : state) {
    std::istringstream in(text);
    if (!OpenAsNewGame(*game, in)) state.SkipWithError("the scenario does not open");
  }
}
BENCHMARK(BM_OpenPlayableScenario)->Unit(benchmark::kMillisecond);

// Saving a battle of it to a file and reading the file back.
void BM_SaveAndReadBackBattle(benchmark::State& state) {
  TitleScope title;
  SetGameHome(FWN_GAME_HOME);
  std::istringstream scenario(PlayableScenario());
  auto game = std::make_unique<Control>();
  if (!OpenAsNewGame(*game, scenario)) state.SkipWithError("the scenario does not open");
  auto reread = std::make_unique<Control>();
  TempFolder folder;
  const CharString path = (folder / "Bench.btl").c_str();
  for (auto _ : state) {
    if (!game->SaveBattleFile(path) || !reread->ReadBattleFile(path, true)) {
      state.SkipWithError("the battle does not round-trip");
    }
  }
}
BENCHMARK(BM_SaveAndReadBackBattle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
