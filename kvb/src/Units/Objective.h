#pragma once

#include <array>
#include <vector>

#include "common/addons/CharString.h"

// The objective of one hex: who holds it and what it is worth. A hex without an
// objective has the holder -1.
struct Objective {
  int holder = -1;  // the holding nation
  int kind = -1;
  bool variant = false;  // the kind's second form ("Hidden", "Escape", "Cache", "Hiding")
  bool perTurn = false;  // the value text gives turn ranges
  std::array<int, 2> value{};  // fixed value per side; 0 with turn ranges
  CharString valueText;
  int valueMode = 0;  // 0 a value per side, 1 one value for both, 2 none given
  std::vector<int> holderByTurn;  // turn t at index t - 1; -1 for turns not recorded
  std::array<std::vector<int>, 2> valuesByTurn;

  // What a new game starts from: no holder, kind 0, no flags, no values. The value text
  // and the per-turn lists stay until the hex's objective line is read.
  void ResetHolding() {
    holder = -1;
    kind = 0;
    variant = false;
    perTurn = false;
    value = {};
  }
};
