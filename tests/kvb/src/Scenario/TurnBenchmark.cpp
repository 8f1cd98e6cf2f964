#include <benchmark/benchmark.h>

#include <memory>

#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "tests/support/DemoGame.h"
#include "tests/support/TitleScope.h"
#include "tools/playturns/PhaseStepper.h"

namespace {

// A fresh game of the scenario in phase mode, so that every player turn runs all four
// phases; the draws are seeded, so every run plays the same day.
std::unique_ptr<Control> NewGame(const char* scenario) {
  ReseedRandom(1, Draw::General);
  FixWeekOfYear(1);
  std::unique_ptr<Control> game = OpenDemoGame(FWN_GAME_HOME, scenario);
  if (game) game->ruleFlags.Set(OptionalRule::ManualDefensiveFire);
  return game;
}

// One whole game turn, both sides, no moves: the next-phase step of every phase until the
// turn number changes. When the scenario ends, a new game starts outside the timing.
void PlayWholeTurns(benchmark::State& state, const char* scenario) {
  TitleScope title;
  std::unique_ptr<Control> game = NewGame(scenario);
  if (!game) {
    state.SkipWithError("the scenario does not open");
    return;
  }
  for (auto _ : state) {
    const int turn = game->turnState.turn;
    CharString report;
    while (game->turnState.turn == turn) {
      if (!PhaseStepper(*game).Step(report)) {
        state.PauseTiming();
        game = NewGame(scenario);
        state.ResumeTiming();
        break;
      }
    }
    benchmark::DoNotOptimize(report);
  }
}

void BM_WholeTurnCorpsBattle(benchmark::State& state) { PlayWholeTurns(state, "Callowmere.scn"); }
BENCHMARK(BM_WholeTurnCorpsBattle)->Unit(benchmark::kMillisecond);

void BM_WholeTurnVeldmark(benchmark::State& state) { PlayWholeTurns(state, "Veldmark.scn"); }
BENCHMARK(BM_WholeTurnVeldmark)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
