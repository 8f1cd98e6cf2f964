#pragma once

#include <iosfwd>

#include "common/addons/CharString.h"
#include "kvb/src/Units/state/GameDateTime.h"
#include "kvb/src/Units/tables/OptionalRules.h"

// How a game turn is divided, from the optional rules.
enum class TurnMode {
  Turns,                // each player turn is one Movement phase
  TurnsWithMeleePhase,  // each player turn is Movement, then Melee
  Phases,               // each player turn runs Movement, Defensive Fire, Offensive Fire and Melee
};

// "Manual Defensive Fire" (phases) wins over "Optional Melee Resolution" (a melee phase).
TurnMode TurnModeOf(OptionalRules rules);

// The most turns a scenario may last: every objective keeps its holders and values per
// turn, so the last turn of a file sizes what each objective line allocates.
inline constexpr int kMaxLastTurn = 1000;

// The game clock and the turn counter.
struct TurnState {
  GameDateTime date;
  int side = 0;  // the side acting in the current phase; in Defensive Fire the side that is not moving
  int phase = 0;
  int turn = 1;
  int lastTurn = 1;

  // The given date, side and phase; turn and last turn 1.
  void Set(int side, int phase, const GameDateTime& date);
  void Reset() { *this = TurnState(); }
  void Assign(const TurnState& other) { *this = other; }

  // Moves to the next phase, and at the end of a game turn adds the turn length to the
  // clock. False, with nothing changed, once the last phase of the last turn is played.
  // A phase number outside 0 to 3 counts as the last phase of its player turn.
  bool Advance(int firstSide, int minutesPerTurn, TurnMode mode);

  // The current phase ends a game turn: it is the last phase of the player turn of the side
  // that moves second (Movement in whole turns, else Melee).
  bool EndsGameTurn(int firstSide, TurnMode mode) const;

  // "Movement Phase, Turn 3 of 12" in phase mode; "Turn, Turn 3 of 12" otherwise.
  CharString Text(TurnMode mode) const;

  void Write(std::ostream& out) const;
  // Reads the date, side, phase, turn and last turn. A negative turn becomes 0; side and
  // phase are stored only when everything was read. A bad date, a turn beyond kMaxLastTurn
  // or a last turn outside 0 to kMaxLastTurn fails the stream.
  std::istream& Read(std::istream& in);
  // The same, and why tells what is wrong with a bad date, turn or last turn.
  std::istream& Read(std::istream& in, std::string& why);

private:
  void EndPlayerTurn(int firstSide, int minutesPerTurn);
  bool IsLastPlayerTurn(int firstSide) const;
};
