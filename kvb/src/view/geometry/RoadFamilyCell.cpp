/*
 * Collects a hex's sides of one road class, adds the joined class's sides when that ranks higher,
 * and turns the set into a sheet cell by its place in the side-set order.
 */
#include "kvb/src/view/geometry/RoadFamilyCell.h"

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/geometry/Geometry.h"

namespace {

constexpr int kLastSideSet = 62;

}  // namespace

int RoadFamilyCell(const HexGrid& map, int x, int y, HexsideFeature roadClass, HexsideFeature joined) {
  int sides = map.HexsideFeatures(x, y, roadClass).Bits();
  if (sides == 0) return -1;
  if (roadClass < joined) sides |= map.HexsideFeatures(x, y, joined).Bits();
  const int cell = DirectionSetOrder(DirectionSet(sides));
  return cell > kLastSideSet ? -1 : cell;
}
