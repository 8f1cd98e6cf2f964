/*
 * Streams a coordinate as two integers, and words a column and row as the text that ends a
 * message.
 */
#include "kvb/src/Units/map/HexCoor.h"

#include <istream>
#include <ostream>
#include <string>

#include "common/addons/CharString.h"

std::istream& HexCoor::Read(std::istream& in) {
  return in >> x >> y;
}

std::ostream& HexCoor::Write(std::ostream& out) const {
  return out << x << ' ' << y;
}

CharString HexLocationText(int x, int y) {
  return CharString(" at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
}
