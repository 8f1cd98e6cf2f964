#include <benchmark/benchmark.h>

#include <memory>

#include "kvb/src/Ai/turn/ComputerMovePhase.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "tests/support/DemoGame.h"
#include "tests/support/TitleScope.h"
#include "tools/playturns/PhaseStepper.h"

namespace {

// The computer plays both sides; the draws are seeded and the path searches count nodes,
// so every run plays the same game.
std::unique_ptr<Control> NewComputerGame(const char* scenario) {
  ReseedRandom(7, Draw::General);
  FixWeekOfYear(1);
  std::unique_ptr<Control> game = OpenDemoGame(FWN_GAME_HOME, scenario);
  if (!game) return nullptr;
  game->SeedChoices(7);
  for (int side = 0; side < 2; ++side) game->SetAutomatic(side, false);
  return game;
}

void RunMovementPhase(Control& game) {
  ComputerMovePhase phase(game, TripFireShow{});
  phase.Run([](const CharString& /*text*/, const LinkedList<HexCoor>& /*movedHexes*/) {});
}

// The game after the phases, the computer making every Movement phase on the way, stopped
// at the beginning of the next Movement phase; null when the scenario ends first.
std::unique_ptr<Control> GameAtMovementPhase(const char* scenario, int phasesBefore) {
  std::unique_ptr<Control> game = NewComputerGame(scenario);
  CharString report;
  for (int played = 0; game && (played < phasesBefore || game->turnState.phase != kMovementPhase); ++played) {
    if (game->turnState.phase == kMovementPhase) RunMovementPhase(*game);
    if (!PhaseStepper(*game).Step(report)) return nullptr;
  }
  return game;
}

// One side's whole Movement phase made by the computer; state.range(0) phases are played
// first (outside the timing), so that the armies have met.
void ComputerMovement(benchmark::State& state, const char* scenario) {
  TitleScope title;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Control> game = GameAtMovementPhase(scenario, static_cast<int>(state.range(0)));
    if (!game) {
      state.SkipWithError("the scenario does not open or ends early");
      return;
    }
    state.ResumeTiming();
    RunMovementPhase(*game);
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}

void BM_ComputerMovementCorpsBattle(benchmark::State& state) { ComputerMovement(state, "Callowmere.scn"); }
BENCHMARK(BM_ComputerMovementCorpsBattle)->Arg(0)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ComputerMovementVeldmark(benchmark::State& state) { ComputerMovement(state, "Veldmark.scn"); }
BENCHMARK(BM_ComputerMovementVeldmark)->Arg(0)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
