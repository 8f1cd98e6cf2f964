#pragma once

#include <vector>

#include "kvb/src/Ai/move/AIMove.h"

// When the chain of one unit's actions is asked.
struct UnitActionConditions {
  bool siegeScenario = false;
  bool night = false;
  bool orderMayMove = true;  // a script order, or daylight
  bool siegeVariant = false;  // the engine variant with sieges
};

// One action of the chain: its name, for the logs and the tests, and the action.
struct UnitActionStep {
  const char* name;
  bool (AIMove::*action)(UnitNode* unit, LinkedList<HexCoor>& movedHexes);
};

// The actions offered to a unit under the conditions, in the order they are tried.
std::vector<UnitActionStep> UnitActionChain(const UnitActionConditions& conditions);
