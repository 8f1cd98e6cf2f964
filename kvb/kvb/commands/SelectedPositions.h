#pragma once

#include <vector>

#include "kvb/kvb/commands/CommandFrame.h"

// The panel's selected rows as the 1-based stack positions of the current hex the rules count.
inline std::vector<int> SelectedPositions(const CommandFrame& frame) {
  std::vector<int> positions = frame.SelectedRows();
  for (int& row : positions) ++row;
  return positions;
}
