/*
 * Walks the rectangle of an area hex by hex and keeps no state of its own. A caller takes the
 * starting corner, then hands each hex back with the same area and order until (-1, -1) comes out.
 * Three independent bits of the order choose the two starting edges and whether rows or columns
 * are swept.
 */
#include "kvb/src/Ai/layer/AreaScan.h"

namespace {

bool IsOrder(int order) { return order >= 0 && order < AreaScan::kOrderCount; }
bool FromRight(int order) { return (order & AreaScan::kFromRightBit) != 0; }
bool FromBottom(int order) { return (order & AreaScan::kFromBottomBit) != 0; }
bool AlongColumns(int order) { return (order & AreaScan::kAlongColumnsBit) != 0; }

}  // namespace

HexCoor AreaScan::First(const HexArea& area, int order) {
  if (area.IsEmpty() || !IsOrder(order)) return HexCoor();
  return HexCoor(FromRight(order) ? area.maxX : area.minX, FromBottom(order) ? area.maxY : area.minY);
}

HexCoor AreaScan::Next(const HexArea& area, int order, HexCoor hex) {
  if (!IsOrder(order)) return hex;
  const int columnStep = FromRight(order) ? -1 : 1;
  const int rowStep = FromBottom(order) ? -1 : 1;
  const int firstColumn = FromRight(order) ? area.maxX : area.minX;
  const int firstRow = FromBottom(order) ? area.maxY : area.minY;
  if (!AlongColumns(order)) {
    hex.x += columnStep;
    if (hex.x >= area.minX && hex.x <= area.maxX) return hex;
    // The row is used up, so the sweep returns to its starting column. With columns 2 to 4, rows 5
    // to 6 and order 1, (2, 5) is followed by (4, 6), and (2, 6) ends the sweep.
    hex = HexCoor(firstColumn, hex.y + rowStep);
    return hex.y >= area.minY && hex.y <= area.maxY ? hex : HexCoor();
  }
  hex.y += rowStep;
  if (hex.y >= area.minY && hex.y <= area.maxY) return hex;
  hex = HexCoor(hex.x + columnStep, firstRow);
  return hex.x >= area.minX && hex.x <= area.maxX ? hex : HexCoor();
}
