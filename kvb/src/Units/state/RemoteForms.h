#pragma once

#include <array>
#include <vector>

#include "kvb/src/Units/state/FortStructure.h"
#include "kvb/src/Units/state/HexBridge.h"
#include "kvb/src/Units/state/LossTotals.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "kvb/src/Units/map/DirectionSet.h"
#include "kvb/src/Units/tables/NationLimits.h"

// The parsed forms in which remote play sends one hex's full state, the withdrawn units and
// the side totals (Forces::ParseHexState and its kin read them whole from a message before
// anything of the game changes; Forces::ApplyHexState and its kin then put them in place).

// One hex's units and per-hex state.
struct HexStateRecord {
  std::vector<MapUnit> units;
  std::array<int, 2> spotted{};  // per side, as the spotted grids hold it
  int holder = -1;               // the objective's holding nation
  int meleeMarks = 0;
  std::vector<int> losses;  // one per loss table
  DirectionSet breastworks;
  DirectionSet archerStakes;
  HexBridge bridge;
  // Walls A and B, the gate, towers A and B.
  std::array<FortStructure, 5> forts;
};

// The game's whole list of units that left the map.
struct WithdrawnUnitsRecord {
  std::vector<WithdrawnUnit> units;
};

// Every nation's supply points and the side-state line of losses.
struct SideTotalsRecord {
  std::array<int, kMaxNations> supplyPoints{};
  LossTotals lossCounts;
  LossTotals lossPoints;
};
