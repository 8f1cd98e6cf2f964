/*
 * Works out distances, sectors, sight lines and ship fire arcs from column and row numbers.
 * Questions about rows use integer arithmetic with a correction for the column's parity, while
 * questions about lines go through the hex centres in floating point. The direction and sector
 * tests handle boundaries exactly, because the rays that bound them pass through hex centres. The
 * ship arcs are put together from the hex-line and sector tests.
 */
#include "kvb/src/Units/map/HexGeometry.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/MapUnit.h"

namespace {

constexpr double kColumnPitch = 0.8660254037844386;  // the square root of 3, halved
// Hexes are 1 high between their flat sides, so a corner lies 1 / sqrt(3) from the centre, and
// half a side is half of that.
constexpr double kCircumradius = 0.5773502691896257;
constexpr double kHalfSide = 0.28867513459481287;
// Two computations of the same line differ by rounding, so slopes and intercepts are compared
// within this margin.
constexpr double kLineTolerance = 0.0001;

// The column's parity as the signed remainder; map columns are never negative.
int ColumnParity(int x) {
  return x % 2;
}

struct Point {
  double x;
  double y;
};

struct Segment {
  Point first;
  Point second;
};

// The side of the hex centred on (cx, cy), from its first end to its second.
Segment HexsideSegment(int index, double cx, double cy) {
  const Point top_left{cx - kHalfSide, cy - 0.5};
  const Point top_right{cx + kHalfSide, cy - 0.5};
  const Point right{cx + kCircumradius, cy};
  const Point bottom_right{cx + kHalfSide, cy + 0.5};
  const Point bottom_left{cx - kHalfSide, cy + 0.5};
  const Point left{cx - kCircumradius, cy};
  // The order is that of DirectionIndex, clockwise from the top side; LineCrossesHexside picks its
  // side by that index.
  const std::array<Segment, 6> sides = {{
      {top_left, top_right},
      {top_right, right},
      {right, bottom_right},
      {bottom_right, bottom_left},
      {bottom_left, left},
      {left, top_left},
  }};
  return sides[index];
}

// The left-right mirror image of a direction.
HexDirection Mirror(HexDirection direction) {
  if (direction == HexDirection::UpRight) return HexDirection::UpLeft;
  if (direction == HexDirection::DownRight) return HexDirection::DownLeft;
  return direction;
}

// DirectionsToward for a target in a column to the right; a boundary gives the
// direction and its clockwise neighbour.
void DirectionsTowardRight(int x1, int y1, int x2, int y2, HexDirection& first, HexDirection& second) {
  bool boundary = false;
  if (y2 == y1) {
    // In one row, columns of equal parity have centres at the same height, which is the boundary
    // between Up-Right and Down-Right. Otherwise the odd column stands higher: seen from an even
    // column the target lies Up-Right, from an odd one Down-Right.
    boundary = ColumnParity(x1) == ColumnParity(x2);
    first = boundary || ColumnParity(x1) == 0 ? HexDirection::UpRight : HexDirection::DownRight;
  } else if (y2 < y1) {
    const int rise = DiagonalRowsUp(x1, x2);
    // From (0, 5) to (2, 2) the rise is 3 and 5 - 3 = 2, so the target is on the boundary and the
    // pair is Up and Up-Right.
    boundary = y2 == y1 - rise;
    first = y2 <= y1 - rise ? HexDirection::Up : HexDirection::UpRight;
  } else {
    const int fall = DiagonalRowsDown(x1, x2);
    boundary = y2 == y1 + fall;
    first = y2 > y1 + fall ? HexDirection::Down : HexDirection::DownRight;
  }
  second = boundary ? first.Clockwise() : first;
}

}  // namespace

int HexDistance(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1);
  const int p = ColumnParity(x1);
  // Moving dx columns sideways also reaches every row from top to bottom at no extra cost; only
  // rows beyond that span add steps. From (0, 5) to (3, 2) the span is rows 4 to 7, so the
  // distance is 3 + (4 - 2) = 5.
  const int top = y1 - (dx + p) / 2;
  const int bottom = y1 + (dx - p + 1) / 2;
  if (y2 < top) return dx + (top - y2);
  if (y2 > bottom) return dx + (y2 - bottom);
  return dx;
}

int DiagonalRowsUp(int x1, int x2) {
  const int d = std::abs(x1 - x2);
  // The line climbs one and a half hexes per column, which always ends on a hex centre; the parity
  // term settles which way the half row goes. One column from an even column is 1 row up, from an
  // odd column 2.
  return d + (d + ColumnParity(x1)) / 2;
}

int DiagonalRowsDown(int x1, int x2) {
  const int d = std::abs(x1 - x2);
  // Downward the parities change places: one column from an even column is 2 rows down, from an
  // odd column 1.
  const int evenColumn = ColumnParity(x1) == 0 ? 1 : 0;
  return d + (d + evenColumn) / 2;
}

double HexCentreX(int x) {
  return x * kColumnPitch;
}

double HexCentreY(int x, int y) {
  return ColumnParity(x) == 0 ? y + 0.5 : y;
}

void LineThroughHexCentres(int x1, int y1, int x2, int y2, double& slope, double& intercept) {
  const double cx1 = HexCentreX(x1);
  const double cy1 = HexCentreY(x1, y1);
  // Equal columns would divide by zero here, so callers must rule them out first.
  slope = (HexCentreY(x2, y2) - cy1) / (HexCentreX(x2) - cx1);
  intercept = cy1 - slope * cx1;
}

bool LineCrossesHexside(HexDirection direction, int x, int y, double slope, double intercept) {
  if (!direction.IsSingle()) return false;
  const Segment side = HexsideSegment(DirectionIndex(direction), HexCentreX(x), HexCentreY(x, y));
  return SegmentCrossesLine(side.first.x, side.first.y, side.second.x, side.second.y, slope, intercept);
}

bool SegmentCrossesLine(double x1, double y1, double x2, double y2, double slope, double intercept) {
  // The segment must not be vertical, as x1 and x2 would then divide by zero. Sides of flat-topped
  // hexes meet this.
  const double segmentSlope = (y2 - y1) / (x2 - x1);
  if (segmentSlope == slope) return false;
  // The x at which both lines have the same y. It lies on the segment's own line, so comparing x
  // alone is enough.
  const double crossing = (intercept - (y1 - segmentSlope * x1)) / (segmentSlope - slope);
  return IsBetween(x1, crossing, x2);
}

bool IsBetween(double a, double b, double c) {
  // Rounding to float lets a crossing at a corner still count when double arithmetic puts it a
  // hair outside.
  const float low = static_cast<float>(a);
  const float middle = static_cast<float>(b);
  const float high = static_cast<float>(c);
  return (low <= middle && middle <= high) || (high <= middle && middle <= low);
}

void DirectionsToward(int x1, int y1, int x2, int y2, HexDirection& first, HexDirection& second) {
  if (x2 == x1) {
    first = y2 > y1 ? HexDirection::Down : y2 < y1 ? HexDirection::Up : HexDirection::None;
    second = first;
    return;
  }
  if (x2 > x1) {
    DirectionsTowardRight(x1, y1, x2, y2, first, second);
    return;
  }
  // To the left: the mirror image, each pair kept in clockwise order.
  HexDirection mirroredFirst;
  HexDirection mirroredSecond;
  // The target is reflected in column x1 with its row and column parity unchanged. Mirroring
  // reverses the clockwise order, so the two results also change places: Up and Up-Right become
  // Up-Left and Up.
  DirectionsTowardRight(x1, y1, x1 + (x1 - x2), y2, mirroredFirst, mirroredSecond);
  first = Mirror(mirroredSecond);
  second = Mirror(mirroredFirst);
}

bool InSector(int x1, int y1, HexDirection direction, int x2, int y2) {
  const int p = ColumnParity(x1);
  const int dx = std::abs(x2 - x1);
  // The same span of rows as in HexDistance: its ends are the hex lines that bound the sectors. In
  // the centre's own column top and bottom both equal y1, so the centre hex passes all six cases.
  const int top = y1 - (dx + p) / 2;
  const int bottom = y1 + (dx - p + 1) / 2;
  const bool right = x2 >= x1;
  const bool left = x2 <= x1;
  switch (DirectionIndex(direction)) {
    case 0: return right && y2 <= top;
    case 1: return right && top <= y2 && y2 <= bottom;
    case 2: return right && y2 >= bottom;
    case 3: return left && y2 >= bottom;
    case 4: return left && top <= y2 && y2 <= bottom;
    case 5: return left && y2 <= top;
    default: return false;
  }
}

bool IsOnHexLine(int x1, int y1, HexDirection direction, int x2, int y2, int width, int height) {
  if (!direction.IsSingle()) return false;
  HexCoor neighbour;
  const bool onMap = NeighborHex(direction, x1, y1, neighbour, width, height);
  // Vertical lines have no finite slope, so Up and Down compare column and row instead, and need a
  // neighbour on the map.
  if (direction == HexDirection::Up) return onMap && x2 == neighbour.x && y2 <= neighbour.y;
  if (direction == HexDirection::Down) return onMap && x2 == neighbour.x && y2 >= neighbour.y;
  // A slanted line runs toward the neighbour's centre, even where that lies off the map.
  if (!onMap) neighbour = StepFrom(direction, x1, y1);
  if (x2 == x1) return false;  // no slanted line runs along a column
  double targetSlope = 0;
  double targetIntercept = 0;
  double lineSlope = 0;
  double lineIntercept = 0;
  // Both lines start at the centre of hex 1, so the target fits when slope and intercept agree
  // within the tolerance.
  LineThroughHexCentres(x1, y1, x2, y2, targetSlope, targetIntercept);
  LineThroughHexCentres(x1, y1, neighbour.x, neighbour.y, lineSlope, lineIntercept);
  return std::fabs(targetSlope - lineSlope) < kLineTolerance &&
         std::fabs(targetIntercept - lineIntercept) < kLineTolerance;
}

bool IsInShipFireArc(ItemKind kind, int strength, int x1, int y1, HexDirection facing, int x2, int y2, int width,
                     int height) {
  switch (kind) {
    case ItemKind::Ship:  // the two broadsides
      return IsOnHexLine(x1, y1, facing.CounterClockwise(), x2, y2, width, height) ||
             IsOnHexLine(x1, y1, facing.Rotate(2), x2, y2, width, height);
    case ItemKind::ShallowShip:
      // The sector that starts at the facing is always covered; the opposite one only while the
      // strength is above 1.
      return InSector(x1, y1, facing, x2, y2) || (strength > 1 && InSector(x1, y1, facing.Opposite(), x2, y2));
    default:
      return false;
  }
}

bool IsInShipFireArc(const MapUnit& ship, int x1, int y1, int x2, int y2, int width, int height) {
  return ship.item &&
         IsInShipFireArc(ship.item->Kind(), ship.strength, x1, y1, ship.FacingDirection(), x2, y2, width, height);
}

