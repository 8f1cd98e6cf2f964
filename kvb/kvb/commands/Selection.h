#pragma once

#include <vector>

// The panel's 0-based rows and the rules' 1-based stack positions of one hex: row r is the
// unit at position r + 1.
inline std::vector<int> PositionsOfRows(std::vector<int> rows) {
  for (int& row : rows) ++row;
  return rows;
}

inline std::vector<int> RowsOfPositions(std::vector<int> positions) {
  for (int& position : positions) --position;
  return positions;
}
