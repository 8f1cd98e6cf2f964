#pragma once

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/state/Objective.h"

// One objective hex as the computer's planner weighs it: who holds it, how the strength
// around it stands and whether the enemy can reach it.
struct AiObjectiveTarget {
  Objective objective;  // a copy of the hex's objective
  HexCoor hex;
  int balance = 0;      // own minus enemy strength around the hex
  double weight = 0.0;  // the chance of an enemy-held target being chosen
  bool contested = false;
  bool taken = false;   // a siege defence already aims at it
};
