/*
 * Measures player turns between clock readings: Begin notes the turn, side and start, and End
 * prints the elapsed time unless the side is under manual control. The turn and side are stored
 * because the game may already have moved on when End runs.
 */
#include "tools/playturns/PlayerTurnTimes.h"

#include <ostream>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/TurnState.h"

namespace {

// The side whose player turn it is: in Defensive Fire the other side acts.
int MovingSide(const TurnState& state) { return state.phase == kDefensiveFirePhase ? 1 - state.side : state.side; }

long long Milliseconds(std::clock_t ticks) { return static_cast<long long>(ticks) * 1000 / CLOCKS_PER_SEC; }

}  // namespace

void PlayerTurnTimes::Start() { Begin(std::clock()); }

void PlayerTurnTimes::BeforeStep() { beforeStep_ = std::clock(); }

void PlayerTurnTimes::AfterStep() {
  if (game_.turnState.phase != kMovementPhase) return;
  End(beforeStep_);
  // One reading closes the old turn and opens the new one, so the step's planning counts for the
  // new.
  Begin(beforeStep_);
}

void PlayerTurnTimes::Finish() { End(std::clock()); }

void PlayerTurnTimes::End(std::clock_t at) {
  if (running_ && game_.ControlMode(side_) != kManualControl) {
    out_ << "computer turn " << turn_ << ' ' << SideName(side_) << ": " << Milliseconds(at - started_) << " ms\n";
  }
  // Once this is cleared, a second Finish prints nothing.
  running_ = false;
}

void PlayerTurnTimes::Begin(std::clock_t at) {
  turn_ = game_.turnState.turn;
  side_ = MovingSide(game_.turnState);
  started_ = at;
  running_ = true;
}
