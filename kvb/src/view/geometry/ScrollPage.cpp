/*
 * Turns the window size into a page of whole hexes and keeps scroll positions in range; centring a
 * hex subtracts half that page from its coordinates. Without a map the page is 0 by 0.
 */
#include "kvb/src/view/geometry/ScrollPage.h"

#include <algorithm>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/geometry/Geometry.h"

ScrollPage PageOf(const Geometry& geometry, int clientWidth, int clientHeight) {
  const int mapWidth = geometry.Map() == nullptr ? 0 : geometry.Map()->Width();
  const int mapHeight = geometry.Map() == nullptr ? 0 : geometry.Map()->Height();
  int columns = clientWidth / geometry.ColumnPitch() - 1;
  int rows = clientHeight / geometry.HexHeight() - 1;
  // The margin's whole rows plus one are dropped, so a partly covered row is not counted.
  if (geometry.Is3D()) rows -= geometry.TopMargin() / geometry.HexHeight() + 1;
  return {std::clamp(columns, 0, std::max(mapWidth, 0)), std::clamp(rows, 0, std::max(mapHeight, 0))};
}

// A clamp needs its upper bound not below its lower one, hence the inner maximum.
int HeldInScrollRange(int position, int range) { return std::clamp(position, 0, std::max(range, 0)); }

ScrollPosition CentredScrollPosition(const ScrollPage& page, int x, int y, int columnRange, int rowRange) {
  return {HeldInScrollRange(x - page.columns / 2, columnRange), HeldInScrollRange(y - page.rows / 2, rowRange)};
}
