/*
 * Drives an opened game and prints what happens. Play shows the opening phase, then steps through
 * the rest; PrintPhase gives the status and report, runs the scripted moves, then the computer's
 * actions, and ends with the victory level those leave behind. Fires drawn by scripted and
 * computer moves are both printed through the callback PrintedFire builds. PrintTurnTimes has to
 * come before Play for the timing to cover the whole run.
 */
#include "tools/playturns/TurnPlayer.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "kvb/src/Ai/turn/ComputerTurn.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/state/LossTotals.h"
#include "kvb/src/rules/TripFireSequence.h"
#include "kvb/src/Scenario/VictoryLevel.h"
#include "tools/playturns/PlayScript.h"

namespace {

constexpr int kMaxSelection = 128;

}  // namespace

TurnPlayer::TurnPlayer(Control& game, const PlayScript& script, std::ostream& out)
    : game_(game), script_(script), out_(out), stepper_(game) {}

void TurnPlayer::PrintTurnTimes() {
  turnTimes_.emplace(game_, out_);
  turnTimes_->Start();
}

int TurnPlayer::Play(int phases, const CharString& openingReport) {
  PrintPhase(openingReport);
  int played = 0;
  // With phases 0 only the opening phase is played out; a negative number leaves the end to Step.
  while (phases < 0 || played < phases) {
    CharString report;
    if (turnTimes_) turnTimes_->BeforeStep();
    const bool stepped = stepper_.Step(report);
    if (turnTimes_ && stepped) turnTimes_->AfterStep();
    if (!stepped) {
      // Ends the timing here so that its line comes before the closing text; the call after the
      // loop then prints nothing.
      if (turnTimes_) turnTimes_->Finish();
      // The last turn's objectives are counted now: the level the window's report gives.
      out_ << "== The scenario is over\n";
      PrintVictory();
      PrintLosses();
      break;
    }
    ++played;
    PrintPhase(report);
  }
  if (turnTimes_) turnTimes_->Finish();
  return played;
}

void TurnPlayer::PrintPhase(const CharString& report) {
  CharString status;
  out_ << "== " << game_.StatusText(status).c_str() << '\n' << report.c_str();
  MakeScriptedMoves();
  MakeComputerMoves();
  PrintVictory();
}

void TurnPlayer::PrintVictory() {
  if (const std::optional<VictoryOutcome> victory = game_.Victory()) {
    out_ << "Victory: " << VictoryText(*victory).c_str() << " (total " << victory->total << ", objective points "
         << game_.ObjectivePoints() << ")\n";
  }
}

void TurnPlayer::PrintLosses() {
  const SideLossReport losses = game_.GetLossTotals();
  out_ << "Losses:";
  for (int side = 0; side < 2; ++side) {
    int lost = 0;
    // Adds the losses of all kinds: the rows are kinds, and side picks the column.
    for (const auto& bySide : losses.counts.bySide) lost += bySide[side];
    out_ << (side == 0 ? " " : ", ") << SideName(side) << ' ' << lost << " (" << losses.PointSum(side) << " points)";
  }
  out_ << '\n';
}

void TurnPlayer::MakeScriptedMoves() {
  if (game_.turnState.phase != 0) return;
  for (const ScriptedMove* move : script_.MovesOf(game_.turnState.turn, game_.turnState.side)) MakeMove(*move);
}

// The units of the first hex move along the chain, step by step, as long as the game
// lets them; a refusal ends the move with its reason.
void TurnPlayer::MakeMove(const ScriptedMove& move) {
  // The hex indexes unitStacks directly, so the script must have passed PlayScript::Check for this
  // game's map; Read guarantees at least two hexes.
  const HexCoor start = move.hexes.front();
  int positions[kMaxSelection];
  int count = std::min(game_.unitStacks[start.x][start.y].Count(), kMaxSelection);
  // Positions in a stack count from 1: a stack of three gives 1, 2, 3.
  for (int i = 0; i < count; ++i) positions[i] = i + 1;
  out_ << "Move, line " << move.line << ", from " << HexText(start) << ":";
  for (std::size_t step = 1; step < move.hexes.size(); ++step) {
    const HexCoor from = move.hexes[step - 1];
    const HexCoor to = move.hexes[step];
    bool moved = false;
    CharString report;
    CharString ladderReport;
    const CharString refusal = game_.TryMove(moved, from.x, from.y, to.x, to.y, positions, count, report, ladderReport);
    // The moved flag decides, not the refusal text. Steps already made stand, and the script's
    // next move is still tried.
    if (!moved) {
      out_ << " refused at " << HexText(to) << ": " << refusal.c_str() << '\n';
      return;
    }
    out_ << ' ' << HexText(to) << report.c_str() << ladderReport.c_str();
    game_.SpotFromHex(to.x, to.y, game_.turnState.side, game_.MaximumVisibility());
    // Fire is settled before the next step, so TryMove works on the stack as the fire left it.
    ResolveOpportunityFire(to.x, to.y);
  }
  out_ << '\n';
}

void TurnPlayer::ResolveOpportunityFire(int x, int y) {
  if (game_.CheckTripFire(x, y)) ResolveTripFires(game_, PrintedFire());
}

TripFireShow TurnPlayer::PrintedFire() {
  TripFireShow show;
  // The callback keeps this, so the returned show must not outlive the player.
  show.after = [this](const TripFireShot& /*shot*/, const CharString& result, const CharString& supplyLines) {
    out_ << '\n' << result.c_str() << supplyLines.c_str();
  };
  return show;
}

// The computer's side makes its actions of the phase, one after another, each printed
// with the fires it drew.
void TurnPlayer::MakeComputerMoves() {
  if (game_.ControlMode(game_.turnState.side) == kManualControl) return;
  ComputerTurn turn(game_, PrintedFire());
  turn.Run([this](const ComputerStep& step) { PrintComputerStep(step); });
  out_ << "Computer: actions this phase: " << turn.Actions() << (turn.ReachedCap() ? ", stopped at the cap\n" : "\n");
}

void TurnPlayer::PrintComputerStep(const ComputerStep& step) {
  if (step.kind == ComputerStep::Kind::Chosen) {
    out_ << "Computer: " << step.text.c_str() << '\n';
    return;
  }
  out_ << step.text.c_str() << step.supplyLines.c_str();
  // A withdrawal gets its own line; without this test an empty one would print a blank line.
  if (step.withdrawal.Length() != 0) out_ << '\n' << step.withdrawal.c_str();
  out_ << '\n';
}
