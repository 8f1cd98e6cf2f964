/*
 * Lists the hexes of a range in drawing order; with columns 0 to 3, each row gives 1, 3, 0, 2.
 */
#include "kvb/src/view/terrain3d/HexOrder3D.h"

std::vector<HexCoor> HexesBackToFront(const HexRange& range) {
  std::vector<HexCoor> hexes;
  // Keeps a negative count from becoming a huge size in the casts for reserve.
  if (range.columns <= 0 || range.rows <= 0) return hexes;
  hexes.reserve(static_cast<std::size_t>(range.columns) * static_cast<std::size_t>(range.rows));
  const int lastColumn = range.firstColumn + range.columns;
  for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) {
    for (int parity : {1, 0}) {
      for (int x = range.firstColumn; x < lastColumn; ++x) {
        if ((x & 1) == parity) hexes.push_back({x, y});
      }
    }
  }
  return hexes;
}
