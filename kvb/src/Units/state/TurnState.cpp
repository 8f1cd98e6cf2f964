/*
 * Keeps the game clock and turn counter and moves both through a battle. Advance steps the phase
 * within a player turn; once its phases are used up, EndPlayerTurn hands over to the other side,
 * or Advance returns false after the last player turn. The TurnMode decides which phases are
 * visited and is not stored here, so it is passed to each call that depends on it. Write and Read
 * carry the same five values in the same order.
 */
#include "kvb/src/Units/state/TurnState.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "kvb/src/Units/support/EngineHelpers.h"
#include "kvb/src/Units/state/PhaseName.h"

namespace {

// Melee is left out because leaving it ends the player turn instead of adding one to the phase.
bool IsRegularPhaseBeforeMelee(int phase) { return phase >= kMovementPhase && phase < kMeleePhase; }

}  // namespace

TurnMode TurnModeOf(OptionalRules rules) {
  if (rules.Has(OptionalRule::ManualDefensiveFire)) return TurnMode::Phases;
  if (rules.Has(OptionalRule::OptionalMeleeResolution)) return TurnMode::TurnsWithMeleePhase;
  return TurnMode::Turns;
}

void TurnState::Set(int newSide, int newPhase, const GameDateTime& newDate) {
  date = newDate;
  side = newSide;
  phase = newPhase;
  turn = 1;
  lastTurn = 1;
}

bool TurnState::IsLastPlayerTurn(int firstSide) const { return side == OtherSide(firstSide) && turn == lastTurn; }

// A game turn is two player turns, so the counter and the clock move only when the second side
// finishes. With firstSide 0 in turn 3, side 0 hands over to side 1 still in turn 3; side 1 then
// hands back to side 0 in turn 4, minutesPerTurn later.
void TurnState::EndPlayerTurn(int firstSide, int minutesPerTurn) {
  phase = kMovementPhase;
  if (side == firstSide) {
    side = OtherSide(firstSide);
    return;
  }
  ++turn;
  side = firstSide;
  date.AddMinutes(minutesPerTurn);
}

bool TurnState::Advance(int firstSide, int minutesPerTurn, TurnMode mode) {
  switch (mode) {
    case TurnMode::Phases:
      // The side flips on entering Defensive Fire and flips back here. With side 0 moving, the
      // four phases are played by sides 0, 1, 0 and 0.
      if (phase == kDefensiveFirePhase) {
        side = OtherSide(side);  // back to the moving side
        phase = kOffensiveFirePhase;
        return true;
      }
      if (IsRegularPhaseBeforeMelee(phase)) {
        if (++phase == kDefensiveFirePhase) side = OtherSide(side);
        return true;
      }
      break;
    case TurnMode::TurnsWithMeleePhase:
      if (phase == kMovementPhase) {
        phase = kMeleePhase;
        return true;
      }
      if (phase != kMeleePhase) {
        EndPlayerTurn(firstSide, minutesPerTurn);
        return true;
      }
      break;
    case TurnMode::Turns:
      break;
  }
  // This test must come after the phase steps: during the first side's Defensive Fire, side
  // already holds the other side and would pass for the second player turn.
  if (IsLastPlayerTurn(firstSide)) return false;
  EndPlayerTurn(firstSide, minutesPerTurn);
  return true;
}

bool TurnState::EndsGameTurn(int firstSide, TurnMode mode) const {
  const int lastPhase = mode == TurnMode::Turns ? kMovementPhase : kMeleePhase;
  return phase == lastPhase && side != firstSide;
}

CharString TurnState::Text(TurnMode mode) const {
  std::ostringstream text;
  text << (mode == TurnMode::Phases ? PhaseName(phase) : TurnLabel(phase, mode == TurnMode::TurnsWithMeleePhase))
       << ", Turn " << turn << " of " << lastTurn;
  return CharString(text);
}

void TurnState::Write(std::ostream& out) const {
  date.Write(out);
  out << ' ' << side << ' ' << phase << ' ' << turn << ' ' << lastTurn;
}

std::istream& TurnState::Read(std::istream& in) {
  std::string ignored;
  return Read(in, ignored);
}

std::istream& TurnState::Read(std::istream& in, std::string& why) {
  if (!date.Read(in, why)) return in;
  // Side and phase go through locals so that a line cut short leaves both unchanged, while turn is
  // read straight into the member.
  int readSide = side;
  int readPhase = phase;
  int readLastTurn = lastTurn;
  ReadIntField(ReadIntField(in, readSide), readPhase);
  ReadIntField(ReadIntField(in, turn), readLastTurn);
  if (turn < 0) turn = 0;
  // Objectives count their points turn by turn up to the current one.
  if (in && turn > kMaxLastTurn) {
    why = "the turn " + std::to_string(turn) + " is not 0 to " + std::to_string(kMaxLastTurn);
    in.setstate(std::ios::failbit);
    return in;
  }
  if (in && (readLastTurn < 0 || readLastTurn > kMaxLastTurn)) {
    why = "the last turn " + std::to_string(readLastTurn) + " is not 0 to " + std::to_string(kMaxLastTurn);
    in.setstate(std::ios::failbit);
    return in;
  }
  lastTurn = readLastTurn;
  if (in) {
    side = readSide;
    phase = readPhase;
  }
  return in;
}
