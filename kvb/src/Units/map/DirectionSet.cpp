/*
 * Streams a set as the one integer that holds its bits.
 */
#include "kvb/src/Units/map/DirectionSet.h"

#include <istream>
#include <ostream>

std::istream& DirectionSet::Read(std::istream& in) {
  return in >> bits_;
}

std::ostream& DirectionSet::Write(std::ostream& out) const {
  return out << bits_;
}
