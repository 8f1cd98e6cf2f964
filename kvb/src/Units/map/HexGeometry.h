#pragma once

#include <array>

#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/oob/ItemKind.h"

struct MapUnit;

// Hex geometry on the map's layout: flat-topped hexes in columns, odd columns half a
// hex higher than even ones. In map units the centres of two hexes of one column are
// 1 apart; vertical positions grow downward.

// Steps between two hexes through neighbours, map edges ignored.
int HexDistance(int x1, int y1, int x2, int y2);

// Rows by which the line through the upper (lower) vertices of column x1 rises (falls)
// over |x1 - x2| columns.
int DiagonalRowsUp(int x1, int x2);
int DiagonalRowsDown(int x1, int x2);

double HexCentreX(int x);
double HexCentreY(int x, int y);

// The line y = slope * x + intercept through two hex centres in different columns.
void LineThroughHexCentres(int x1, int y1, int x2, int y2, double& slope, double& intercept);
// Whether that line crosses the given side of hex (x, y); false for anything but one direction.
bool LineCrossesHexside(HexDirection direction, int x, int y, double slope, double intercept);
// Whether the line crosses the segment from (x1, y1) to (x2, y2); parallel lines never do.
bool SegmentCrossesLine(double x1, double y1, double x2, double y2, double slope, double intercept);
// b lies between a and c, ends included, in either order, compared in single precision.
bool IsBetween(double a, double b, double c);

// The side of hex 1 that faces hex 2: one direction in both outputs, or two adjacent
// directions when hex 2 lies exactly on the boundary of their regions; None for the same hex.
void DirectionsToward(int x1, int y1, int x2, int y2, HexDirection& first, HexDirection& second);
// Hex 2 lies in the 60-degree sector of hex 1 from the hex line in the direction clockwise
// to the next one, boundaries included; the centre hex lies in every sector.
bool InSector(int x1, int y1, HexDirection direction, int x2, int y2);
// Hex 2 lies on the straight line of hexes leaving hex 1 through the side in the direction.
bool IsOnHexLine(int x1, int y1, HexDirection direction, int x2, int y2, int width, int height);
// Whether a ship (kind Ship or ShallowShip) at hex 1 with the facing can bear on hex 2.
bool IsInShipFireArc(ItemKind kind, int strength, int x1, int y1, HexDirection facing, int x2, int y2, int width,
                     int height);
// The same for a ship on the map, with its item's kind, its strength and its facing.
bool IsInShipFireArc(const MapUnit& ship, int x1, int y1, int x2, int y2, int width, int height);

// The step to a neighbour: columns, and rows from an even and from an odd column.
struct HexStep {
  int dx;
  int dyEvenColumn;
  int dyOddColumn;
};

// The neighbour steps, clockwise from Up (indexed by DirectionIndex).
inline constexpr std::array<HexStep, 6> kHexSteps = {{
    {0, -1, -1},  // Up
    {1, 0, -1},   // Up-Right
    {1, 1, 0},    // Down-Right
    {0, 1, 1},    // Down
    {-1, 1, 0},   // Down-Left
    {-1, 0, -1},  // Up-Left
}};

// The neighbour by the table, map edges ignored; direction must be one direction.
inline HexCoor StepFrom(HexDirection direction, int x, int y) {
  const HexStep& step = kHexSteps[DirectionIndex(direction)];
  // The column's parity as the signed remainder; map columns are never negative.
  return HexCoor(x + step.dx, y + (x % 2 == 0 ? step.dyEvenColumn : step.dyOddColumn));
}

// The neighbour of (x, y) in the direction on a width x height map; false when it lies off
// that map or the direction is not one direction. Only the edges the step can cross are
// tested. Inline: the path searches ask it for every step they price.
inline bool NeighborHex(HexDirection direction, int x, int y, HexCoor& hex, int width, int height) {
  // A hex off the map has no neighbours: the edge tests below hold only for hexes on it.
  if (!direction.IsSingle() || x < 0 || x >= width || y < 0 || y >= height) return false;
  const HexCoor next = StepFrom(direction, x, y);
  if ((next.x > x && x >= width - 1) || (next.x < x && x <= 0)) return false;
  if ((next.y > y && y >= height - 1) || (next.y < y && y <= 0)) return false;
  hex = next;
  return true;
}
