#pragma once

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/state/ArrivedReinforcement.h"
#include "kvb/src/Units/map/HexCoor.h"

// What opening a scenario or advancing the phase changed, for the interface: it redraws
// the changed hexes and tells the other player what arrived, was released and withdrew.
// The caller hands the lists in empty and owns them.
struct PhaseReportLists {
  LinkedList<HexCoor> changedHexes;  // hexes whose units or markers changed
  LinkedList<HexCoor> passedHexes;   // hexes routed units fled through
  LinkedList<ArrivedReinforcement> arrivals;
  LinkedList<int> releasePositions;     // 1-based positions in the release schedule carried out
  LinkedList<int> withdrawalPositions;  // 1-based positions in the withdrawal schedule carried out
};
