#pragma once

#include <array>
#include <vector>

#include "common/addons/CharString.h"

// The kind of a record that holds no objective. Every record without one carries it, so
// that a display never takes such a record for a kind-0 objective.
inline constexpr int kNoObjectiveKind = -1;

// The largest value an objective may be worth, either way.
inline constexpr int kMaxObjectiveValue = 1000000;

// The kinds of objective, as files store them.
enum ObjectiveKind : int {
  kPointObjective = 0,       // "Obj.": points to the holder
  kExitObjective = 1,        // "Exit": units leaving the map through it add to its value
  kCaptureObjective = 2,     // "Capture": counts once taken, when its values turn negative
  kCollateralObjective = 3,  // "Collateral"
};

// How an objective's value text gives its values.
enum ObjectiveValueMode : int {
  kValuePerSide = 0,   // a value for each side
  kValueForBoth = 1,   // one value for both sides
  kValueNotGiven = 2,  // no value read yet
};

// The objective of one hex: who holds it and what it is worth, once or per range of
// turns. A hex without an objective has the holder -1.
//
// Kinds: 0 "Obj." (points to the holder), 1 "Exit" (plus for the holder, minus for the
// other side), 2 "Capture" (negative values count once captured), 3 "Collateral".
struct Objective {
  int holder = -1;  // the holding nation
  int kind = kNoObjectiveKind;
  bool variant = false;  // the kind's second form ("Hidden", "Escape", "Cache", "Hiding")
  bool perTurn = false;  // the value text gives turn ranges
  std::array<int, 2> value{};  // fixed value per side; 0 with turn ranges
  CharString valueText;
  int valueMode = kValueNotGiven;
  std::vector<int> holderByTurn;  // turn t at index t - 1; -1 for turns not recorded
  std::array<std::vector<int>, 2> valuesByTurn;  // per side, turn t at index t - 1

  // n turns: new holders -1, new per-turn values 0, extra entries dropped.
  void Allocate(int turns);
  // No objective at all: every field back to its built value.
  void Clear();
  // What a new game starts from: no holder, no kind, no flags, no values. The value text
  // and the per-turn lists stay until the hex's objective line is read.
  void ResetHolding();

  // Reads a value text for a scenario of n turns: "12" (both sides), "10/0" (per side),
  // or turn ranges "1-4[5/2] 5-10[3/3]" (per side) or "1-4[5] 5-10[3]" (both sides) that
  // must cover turns 1 to n in order. A negative single value turns kind 0 into kind 1.
  // A refusal is logged and shown to the player, and false comes back.
  bool ParseObjectiveValues(const CharString& text, int turns, int& parsedKind);
  // The range starts right after the covered turns and ends within the scenario;
  // otherwise the player is told and false comes back.
  static bool CheckTurnRange(int first, int last, int covered, int turns);

  // Side 0's value in a turn (1-based); 0 without holder or for a turn the scenario
  // does not have.
  int Value(int turn) const;
  int Value(int turn, int side) const;
};
