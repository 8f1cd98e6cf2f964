#pragma once

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/state/Objective.h"

// One hex as it stood before the first change that can be taken back: its stack and
// its whole objective, so that a capture's values and text come back with the holder.
struct UndoSnapshot {
  int x = -1;
  int y = -1;
  LinkedList<MapUnit> units;
  Objective objective;
};
