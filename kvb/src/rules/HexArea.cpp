/*
 * Keeps a bounding rectangle of hexes and moves it to and from text, with Read accepting the field
 * order that Write produces.
 */
#include "kvb/src/rules/HexArea.h"

#include <algorithm>
#include <istream>
#include <ostream>

void HexArea::Extend(int x, int y) {
  // Without this case the -1 bounds would stay as minimums. Adding (5, 7) and then (3, 9) gives
  // columns 3 to 5 and rows 7 to 9.
  if (IsEmpty()) {
    minX = maxX = x;
    minY = maxY = y;
    return;
  }
  minX = std::min(minX, x);
  maxX = std::max(maxX, x);
  minY = std::min(minY, y);
  maxY = std::max(maxY, y);
}

void HexArea::Write(std::ostream& out) const { out << minX << ' ' << maxX << ' ' << minY << ' ' << maxY; }

bool HexArea::Read(std::istream& in, int mapWidth, int mapHeight, std::string& reason) {
  HexArea read;
  if (!(in >> read.minX >> read.maxX >> read.minY >> read.maxY)) {
    reason = "an area needs four whole numbers";
    return false;
  }
  if (read.IsEmpty()) {
    *this = read;
    return true;
  }
  const bool columnsOnMap = read.minX >= 0 && read.minX <= read.maxX && read.maxX < mapWidth;
  const bool rowsOnMap = read.minY >= 0 && read.minY <= read.maxY && read.maxY < mapHeight;
  if (!columnsOnMap || !rowsOnMap) {
    reason = "the area " + std::to_string(read.minX) + ' ' + std::to_string(read.maxX) + ' ' +
             std::to_string(read.minY) + ' ' + std::to_string(read.maxY) + " is not a rectangle on the " +
             std::to_string(mapWidth) + " x " + std::to_string(mapHeight) + " map";
    // The numbers parsed well, so the stream is failed by hand to stop later reads from continuing
    // past a refused area.
    in.setstate(std::ios::failbit);
    return false;
  }
  *this = read;
  return true;
}
