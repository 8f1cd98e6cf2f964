#include <benchmark/benchmark.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "kvb/src/Ai/turn/ComputerTurn.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/TurnState.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/path/PathSolver.h"
#include "tests/support/DemoGame.h"
#include "tests/support/TitleScope.h"
#include "tools/playturns/PhaseStepper.h"
#include "tools/playturns/PlayScript.h"
#include "tools/playturns/TurnPlayer.h"

namespace {

// A fresh game of the scenario with its own optional rules; the draws are seeded, so
// every run plays the same day.
std::unique_ptr<Control> SeededGame(const char* scenario) {
  ReseedRandom(1, Draw::General);
  FixWeekOfYear(1);
  return OpenDemoGame(FWN_GAME_HOME, scenario);
}

// The game in phase mode, so that every player turn runs all four phases.
std::unique_ptr<Control> NewGame(const char* scenario) {
  std::unique_ptr<Control> game = SeededGame(scenario);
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

// The computer's actions of the current phase when a computer side acts in it; their number.
int PlayComputerPhase(Control& game) {
  if (game.ControlMode(game.turnState.side) == kManualControl) return 0;
  return ComputerTurn(game, TripFireShow()).Run([](const ComputerStep&) {});
}

// The phase ends the player turn: the Movement phase of two-player turns, else the melee.
bool EndsPlayerTurn(const Control& game) {
  const int last = TurnModeOf(game.ruleFlags) == TurnMode::Turns ? kMovementPhase : kMeleePhase;
  return game.turnState.phase == last;
}

// From the first phase of a player turn, its phases with the computer's actions; their number.
int PlayPlayerTurn(Control& game) {
  CharString report;
  int actions = PlayComputerPhase(game);
  while (!EndsPlayerTurn(game) && PhaseStepper(game).Step(report)) actions += PlayComputerPhase(game);
  return actions;
}

// A game saved where a computer side's player turn is about to begin: at the opening, or
// after the computer played both sides up to the turn. The other side makes no moves.
struct TurnStart {
  std::string battle;
  int side = 0;
  bool opening = false;  // the side is handed to the computer (and planned for) as its turn begins
};

TurnStart SaveTurnStart(const char* scenario, int turn) {
  TurnStart start;
  std::unique_ptr<Control> game = SeededGame(scenario);
  if (!game) return start;
  const int firstSide = game->GetPdtTable()->general.firstSide;
  start.side = firstSide;
  start.opening = turn == 1;
  if (!start.opening) {
    for (int side = 0; side < 2; ++side) game->SetAutomatic(side, false);
    CharString report;
    while (true) {
      PlayComputerPhase(*game);
      const bool turnEnds = game->turnState.EndsGameTurn(firstSide, TurnModeOf(game->ruleFlags));
      if ((turnEnds && game->turnState.turn == turn - 1) || !PhaseStepper(*game).Step(report)) break;
    }
    game->SetManual(1 - firstSide);
  }
  std::ostringstream out;
  if (game->WriteBattle(out)) start.battle = out.str();
  return start;
}

// The first side's whole player turn, the computer playing it: the planning as the turn
// begins, then its phases. Each iteration reads the saved game again outside the timing.
void PlayComputerTurn(benchmark::State& state, const char* scenario, int turn) {
  TitleScope title;
  const TurnStart start = SaveTurnStart(scenario, turn);
  if (start.battle.empty()) {
    state.SkipWithError("the scenario does not open or play");
    return;
  }
  std::unique_ptr<Control> played;
  for (auto _ : state) {
    state.PauseTiming();
    ReseedRandom(1, Draw::General);
    // The game played in the iteration before goes here, outside the timing.
    played = std::make_unique<Control>();
    Control& game = *played;
    game.SetPathNodeBudget(kRepeatableNodesPerMs);
    std::istringstream in(start.battle);
    CharString error;
    if (!game.ReadBattle(in, error, false)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.ResumeTiming();
    if (start.opening) {
      game.SetAutomatic(start.side, false);
    } else {
      game.controlMode[start.side] = kAutomaticControl;
      CharString report;
      PhaseStepper(game).Step(report);
    }
    state.counters["actions"] = PlayPlayerTurn(game);
  }
}

void BM_ComputerTurnVeldmark(benchmark::State& state) { PlayComputerTurn(state, "Veldmark.scn", 1); }
BENCHMARK(BM_ComputerTurnVeldmark)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ComputerTurnVeldmarkLater(benchmark::State& state) { PlayComputerTurn(state, "Veldmark.scn", 6); }
BENCHMARK(BM_ComputerTurnVeldmarkLater)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ComputerTurnCorpsBattle(benchmark::State& state) { PlayComputerTurn(state, "Callowmere.scn", 1); }
BENCHMARK(BM_ComputerTurnCorpsBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ComputerTurnCorpsBattleLater(benchmark::State& state) { PlayComputerTurn(state, "Callowmere.scn", 4); }
BENCHMARK(BM_ComputerTurnCorpsBattleLater)->Unit(benchmark::kMillisecond)->Iterations(3);

// The worst of the lines "computer turn <turn> <side>: <ms> ms" of a played game's text:
// its milliseconds and the turn and side.
struct WorstTurn {
  long long milliseconds = -1;
  std::string turn;
};

WorstTurn WorstTurnOf(const std::string& text) {
  static const std::regex line(R"(computer turn ([^:\n]*): (\d+) ms)");
  WorstTurn worst;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), line); match != std::sregex_iterator(); ++match) {
    const long long milliseconds = std::stoll((*match)[2].str());
    if (milliseconds > worst.milliseconds) worst = {milliseconds, (*match)[1].str()};
  }
  return worst;
}

// A whole game, the computer on both sides, played as fwn_playturns --ai both --turn-times
// plays it with seed 1; the time is the processor time of its worst player turn.
void PlayWholeComputerGame(benchmark::State& state, const char* scenario) {
  TitleScope title;
  for (auto _ : state) {
    std::unique_ptr<Control> game = SeededGame(scenario);
    if (!game) {
      state.SkipWithError("the scenario does not open");
      break;
    }
    game->SeedChoices(1);
    std::ostringstream out;
    const PlayScript noMoves;
    TurnPlayer player(*game, noMoves, out);
    player.PrintTurnTimes();
    for (int side = 0; side < 2; ++side) game->SetAutomatic(side, false);
    player.Play(-1, CharString());
    const WorstTurn worst = WorstTurnOf(out.str());
    state.SetIterationTime(static_cast<double>(worst.milliseconds) / 1000);
    state.SetLabel("worst: computer turn " + worst.turn);
  }
}

void BM_ComputerTurnCorpsBattleWorst(benchmark::State& state) { PlayWholeComputerGame(state, "Callowmere.scn"); }
BENCHMARK(BM_ComputerTurnCorpsBattleWorst)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_ComputerTurnVeldmarkWorst(benchmark::State& state) { PlayWholeComputerGame(state, "Veldmark.scn"); }
BENCHMARK(BM_ComputerTurnVeldmarkWorst)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
