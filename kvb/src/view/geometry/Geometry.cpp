/*
 * Converts between hexes and map pixels and derives outlines, anchor points and art variants from
 * the hex grid. Most results start from HexX and HexY, the centre of a hex, which combine the
 * metrics of the current zoom with the hex's elevation; PixelToHex reverses them by a flat
 * estimate and a walk down the column. Edge drawing depends on neighbouring elevations, with a
 * rule for 3D that differs from 2D. Nothing is cached, so a change of map or zoom takes effect at
 * the next call.
 */
#include "kvb/src/view/geometry/Geometry.h"

#include <algorithm>
#include <cstdint>

#include "common/addons/RandomSC.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/art/RoadCrossedTables.h"

namespace {

// The linear congruential step of RandomSC.
constexpr std::uint32_t kMultiplier = 1103515245u;
constexpr std::uint32_t kIncrement = 12345u;

// The generator's state after `steps` draws, found by squaring the step instead of drawing:
// the same state at any count, without a loop as long as the count (the count comes from
// the map file's variant offsets).
std::uint32_t SkipAhead(std::uint32_t seed, std::uint32_t steps) {
  // Multiplier 1 and increment 0 leave a seed unchanged, which is the right answer for zero steps.
  std::uint32_t multiplier = 1;
  std::uint32_t increment = 0;
  std::uint32_t stepMultiplier = kMultiplier;
  std::uint32_t stepIncrement = kIncrement;
  while (steps != 0) {
    // Each set bit of the count appends a block of 1, 2, 4 ... draws. For three draws the first
    // round takes one step and the second a block of two, giving a multiplier of a cubed and an
    // increment of c*a*a + c*a + c. Unsigned wrap-around is part of the arithmetic, and 32 rounds
    // are the most a count can need.
    if (steps & 1u) {
      multiplier *= stepMultiplier;
      increment = increment * stepMultiplier + stepIncrement;
    }
    // Doubles the block by applying it to itself. The increment must come first because it needs
    // the multiplier from before squaring.
    stepIncrement = stepIncrement * stepMultiplier + stepIncrement;
    stepMultiplier *= stepMultiplier;
    steps >>= 1;
  }
  return multiplier * seed + increment;
}

bool IsOddColumn(int x) { return x % 2 == 1; }

}  // namespace

Geometry::Geometry(const HexGrid* map) : map_(map) {}

// A position off the map, or no map at all, counts as level 0, so pixel positions can still be
// computed there.
int Geometry::Elevation(int x, int y) const {
  if (map_ == nullptr || !map_->IsOnMap(x, y)) return 0;
  return map_->ElevationLevel(x, y);
}

// On false the elevation argument is left as it was, so callers must test the result before
// reading it.
bool Geometry::NeighborElevation(int direction, int x, int y, int& elevation) const {
  HexCoor neighbour;
  if (map_ == nullptr || !map_->IsOnMap(x, y) || !map_->Neighbor(HexDirection(direction), x, y, neighbour)) {
    return false;
  }
  elevation = map_->ElevationLevel(neighbour.x, neighbour.y);
  return true;
}

// In 3D only the higher of two hexes reports the edge; in 2D both do. Between levels 3 and 2, the
// hex at 2 answers true in 2D and false in 3D. A missing neighbour is never a contour.
bool Geometry::IsContour(int direction, int x, int y, int elevation) const {
  int other = 0;
  if (!NeighborElevation(direction, x, y, other)) return false;
  return other < elevation || (!Is3D() && other != elevation);
}

int Geometry::TopMargin() const {
  if (!Is3D() || map_ == nullptr) return HalfHexHeight();
  return HalfHexHeight() + ElevationStep() * (map_->maxLevel - map_->minLevel);
}

int Geometry::HexX(int x, int) const { return ColumnPitch() * (x + 1); }

// Gives the centre of the hex. With hexes 32 high, level 0 and a top margin of 16, row 0 is
// centred at 32 in an odd column and at 48 in an even one.
int Geometry::HexY(int x, int y) const {
  const int columnOffset = IsOddColumn(x) ? HalfHexHeight() : HexHeight();
  return columnOffset + TopMargin() + HexHeight() * y - ElevationStep() * Elevation(x, y);
}

// A whole number gives the left border of the column's band and a half its middle: with a pitch of
// 30, column 2.5 gives 75 + 15 = 90, the same as HexX of column 2.
int Geometry::HexXAt(double column) const {
  return static_cast<int>(ColumnPitch() * column) + HalfColumnPitch();
}

// The fraction of the row moves the position smoothly, but the elevation is that of the hex the
// two numbers truncate to.
int Geometry::HexTopAt(double column, double row) const {
  const int c = static_cast<int>(column);
  const int r = static_cast<int>(row);
  const int columnOffset = IsOddColumn(c) ? 0 : HalfHexHeight();
  return TopMargin() + columnOffset + static_cast<int>(HexHeight() * row) - ElevationStep() * Elevation(c, r);
}

int Geometry::MapPixelWidth() const { return map_ == nullptr ? 0 : ColumnPitch() * (map_->Width() + 1); }

int Geometry::MapPixelHeight() const {
  return map_ == nullptr ? 0 : HexHeight() * (map_->Height() + 1) + TopMargin();
}

// Rectangular bands per column and row; the slanted sides are not tested. In 3D a raised
// hex further down the column reaches up over the flat estimate, so the walk moves on
// while the next hex's top edge lies at or above the point.
HexCoor Geometry::PixelToHex(int px, int py) const {
  const int width = map_ == nullptr ? 0 : map_->Width();
  const int height = map_ == nullptr ? 0 : map_->Height();
  int column = (px - HalfColumnPitch()) / ColumnPitch();
  int row = (column & 1) ? (py - TopMargin()) / HexHeight() : (py - TopMargin() - HalfHexHeight()) / HexHeight();
  // Taking the maximum last makes an absent or empty map give hex 0, 0. The clamp also has to
  // precede the walk below, which looks up elevations in this column.
  column = std::max(std::min(column, width - 1), 0);
  row = std::max(std::min(row, height - 1), 0);
  while (row + 1 < height && py >= HexY(column, row + 1) - HalfHexHeight()) ++row;
  return {column, row};
}

HexRange Geometry::VisibleHexRange(int left, int top, int width, int height) const {
  const int mapWidth = map_ == nullptr ? 0 : map_->Width();
  const int mapHeight = map_ == nullptr ? 0 : map_->Height();
  const HexCoor first = PixelToHex(left, top);
  const HexCoor last = PixelToHex(left + width, top + height);
  HexRange range;
  // Raised hexes further down reach up into the rectangle in 3D; a raised water hex draws
  // the slopes of the hexes behind it and what stands over them, two columns to each side.
  const int sideColumns = Is3D() ? 2 : 1;
  range.firstRow = std::max(first.y - (Is3D() ? 4 : 1), 0);
  range.firstColumn = std::max(first.x - sideColumns, 0);
  // Both counts are cut at the map's end, and come out as 0 without a map. In 2D, corner hexes in
  // columns 5 and 10 give first column 4 and 8 columns, 4 to 11. In 3D, rows 5 and 10 give first
  // row 1 and 16 rows, 1 to 16.
  range.columns = std::min(last.x - range.firstColumn + 1 + sideColumns, mapWidth - range.firstColumn);
  range.rows = std::min(last.y - range.firstRow + 2 + (Is3D() ? 5 : 0), mapHeight - range.firstRow);
  return range;
}

std::array<MapPoint, 7> Geometry::HexOutline(int x, int y) const {
  const int cx = HexX(x, y);
  const int cy = HexY(x, y);
  const int i = HexInset();
  const int p = ColumnPitch();
  const int h = HalfHexHeight();
  // Runs clockwise from the upper left corner and repeats it at the end to close the line.
  return {{{cx - i, cy - h}, {cx + i, cy - h}, {cx + p - i, cy}, {cx + i, cy + h}, {cx - i, cy + h}, {cx - p + i, cy},
           {cx - i, cy - h}}};
}

std::array<MapPoint, 9> Geometry::HexPrismOutline(int x, int y) const {
  const int cx = HexX(x, y);
  const int cy = HexY(x, y);
  const int i = HexInset();
  const int p = ColumnPitch();
  const int h = HalfHexHeight();
  // The lower half of the outline is repeated two elevation steps further down, which adds the
  // side walls to the hex face.
  const int s = 2 * ElevationStep();
  return {{{cx - i, cy - h},
           {cx + i, cy - h},
           {cx + p - i, cy},
           {cx + p - i, cy + s},
           {cx + i, cy + h + s},
           {cx - i, cy + h + s},
           {cx - p + i, cy + s},
           {cx - p + i, cy},
           {cx - i, cy - h}}};
}

// Each hex draws its three upper edges; its lower corners only where the map ends or, in
// 3D, where it stands above the hex in front. A higher hex in front hides part of an edge,
// so the corner is pulled in by the elevation difference.
HexGridOutlinePath Geometry::HexGridOutline(int x, int y) const {
  const int cx = HexX(x, y);
  const int cy = HexY(x, y);
  const int i = HexInset();
  const int p = ColumnPitch();
  const int h = HalfHexHeight();
  const int dx = ElevationShiftX();
  const int dy = ElevationShiftY();
  const int e = Elevation(x, y);

  int down = 0;
  // Stays 0 unless the hex in front is higher. From level 1 with level 3 in front it is 2, so both
  // bottom corners move inward by two horizontal shifts and up by two vertical ones.
  const int downRise = (Is3D() && NeighborElevation(HexDirection::Down.Value(), x, y, down) && down > e) ? down - e : 0;
  const MapPoint bottomLeft{cx - i - dx * downRise, cy + h - dy * downRise};
  const MapPoint bottomRight{cx + i + dx * downRise, cy + h - dy * downRise};

  HexGridOutlinePath path;
  // The flag describes the segment that leaves the point, so points must be added in clockwise
  // order. At most two points on the left, two on top and two on the right are added, which fits
  // the seven slots.
  auto add = [&path](MapPoint point, bool drawn) {
    path.points[path.count] = point;
    path.drawn[path.count] = drawn;
    ++path.count;
  };
  const bool upLeftContour = IsContour(HexDirection::UpLeft.Value(), x, y, e);

  int other = 0;
  const bool hasDownLeft = NeighborElevation(HexDirection::DownLeft.Value(), x, y, other);
  if (!hasDownLeft) {
    add(bottomLeft, false);
    add({cx - p + i, cy}, upLeftContour);
  } else if (Is3D() && other > e) {
    // The higher neighbour covers the lower left edge, so the line starts at the left corner,
    // moved inward and up by one shift per level.
    const int k = other - e;
    add({cx - p + i + dx * k, cy - dy * k}, upLeftContour);
  } else if (Is3D() && other < e) {
    // This hex has to draw the edge itself, because the lower neighbour does not report it as a
    // contour in 3D.
    add(bottomLeft, true);
    add({cx - p + i, cy}, upLeftContour);
  } else {
    add({cx - p + i, cy}, upLeftContour);
  }
  add({cx - i, cy - h}, IsContour(HexDirection::Up.Value(), x, y, e));
  add({cx + i, cy - h}, IsContour(HexDirection::UpRight.Value(), x, y, e));

  // Mirrors the left side, but here the side corner precedes the bottom one, so the flag for the
  // lower right edge sits on the side corner.
  const bool hasDownRight = NeighborElevation(HexDirection::DownRight.Value(), x, y, other);
  if (!hasDownRight) {
    add({cx + p - i, cy}, false);
    add(bottomRight, false);
  } else if (Is3D() && other > e) {
    const int k = other - e;
    add({cx + p - i - dx * k, cy - dy * k}, false);
  } else if (Is3D() && other < e) {
    add({cx + p - i, cy}, true);
    add(bottomRight, false);
  } else {
    add({cx + p - i, cy}, false);
  }
  return path;
}

HexBottomEdgePath Geometry::HexBottomEdge(int x, int y) const {
  const int cx = HexX(x, y);
  const int cy = HexY(x, y);
  const int i = HexInset();
  const int h = HalfHexHeight();
  const int e = Elevation(x, y);
  HexBottomEdgePath edge;
  edge.points = {{{cx - i, cy + h}, {cx + i, cy + h}}};
  int down = 0;
  // At the map's lower border the edge is drawn in every zoom, yet it is not marked as a contour.
  if (!NeighborElevation(HexDirection::Down.Value(), x, y, down)) {
    edge.drawn = true;
    return edge;
  }
  edge.contour = down < e;
  edge.drawn = Is3D() && e > down;
  return edge;
}

std::array<MapPoint, 6> Geometry::SideAnchors3D(int x, int y) const {
  const bool normal = zoom_ == kZoom3DNormal;
  const int k = normal ? 12 : 6;
  const int a = normal ? 9 : 5;
  const int b = normal ? 14 : 7;
  const int d = normal ? 5 : 2;
  const int cx = HexX(x, y);
  // The six points surround a spot above the hex centre, clockwise from the upper right. In zoom 4
  // a centre of 200, 100 moves up to 200, 88, and the first two points are 205, 79 and 214, 88.
  const int cy = HexY(x, y) - k;
  return {{{cx + d, cy - a}, {cx + b, cy}, {cx + d, cy + a}, {cx - d, cy + a}, {cx - b, cy}, {cx - d, cy - a}}};
}

std::array<MapPoint, 6> Geometry::WideSideAnchors3D(int x, int y) const {
  const bool normal = zoom_ == kZoom3DNormal;
  const int w = normal ? 24 : 12;
  std::array<MapPoint, 6> points = SideAnchors3D(x, y);
  // Only the two right and two left points move outward; points 0 and 3 keep their column and, in
  // zoom 4, drop by 3.
  points[1].x += w;
  points[2].x += w;
  points[4].x -= w;
  points[5].x -= w;
  if (normal) {
    points[0].y += 3;
    points[3].y += 3;
  }
  return points;
}

std::array<MapPoint, 6> Geometry::RotatedSideAnchors3D(int x, int y) const {
  const std::array<MapPoint, 6> side = SideAnchors3D(x, y);
  // Entry i holds side i + 1, and the last entry wraps round to side 0.
  return {{side[1], side[2], side[3], side[4], side[5], side[0]}};
}

std::array<MapPoint, 10> Geometry::MarkAnchors3D(int x, int y) const {
  const std::array<MapPoint, 6> s = SideAnchors3D(x, y);
  const int cx = HexX(x, y);
  const int cy = HexY(x, y);
  // The first six marks are offsets from the side anchors, the last four from the hex centre, so a
  // change to SideAnchors3D moves only the first six. In zoom 4 mark 0 ends at cx + 35, cy - 57.
  if (zoom_ == kZoom3DNormal) {
    return {{{s[0].x + 30, s[0].y - 36},
             {s[1].x + 78, s[1].y - 18},
             {s[2].x + 30, s[2].y - 6},
             {s[3].x + 30, s[3].y + 54},
             {s[4].x - 30, s[4].y + 36},
             {s[5].x - 30, s[5].y - 18},
             {cx + 94, cy - 30},
             {cx + 78, cy - 18},
             {cx - 30, cy},
             {cx - 30, cy - 30}}};
  }
  return {{{s[0].x + 15, s[0].y - 15},
           {s[1].x + 45, s[1].y},
           {s[2].x + 15, s[2].y},
           {s[3].x + 15, s[3].y},
           {s[4].x - 15, s[4].y},
           {s[5].x - 15, s[5].y},
           {cx + 47, cy - 15},
           {cx + 45, cy},
           {cx - 15, cy},
           {cx - 15, cy - 15}}};
}

int Geometry::HexVariant(int x, int y, int n) const {
  const int offsetX = map_ == nullptr ? 0 : map_->properties.artOffsetX;
  const int offsetY = map_ == nullptr ? 0 : map_->properties.artOffsetY;
  const std::uint32_t s = static_cast<std::uint32_t>(y) + static_cast<std::uint32_t>(offsetY);
  // Unsigned sums let large or negative offsets wrap instead of overflowing. Hex 5, 3 without
  // offsets gets seed 5 xor 3 = 6 and skips three draws; a sum that reads as negative skips none.
  // The same inputs must keep giving the same seed, or the art would change between redraws.
  const std::uint32_t seed = (static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(offsetX)) ^ s;
  const std::int32_t discarded = static_cast<std::int32_t>(s);
  RandomSC random(SkipAhead(seed, discarded > 0 ? static_cast<std::uint32_t>(discarded) : 0u));
  return static_cast<int>(n * random.Next());
}

DirectionSet Geometry::RoadSides(int x, int y) const {
  if (map_ == nullptr || !map_->IsOnMap(x, y)) return DirectionSet();
  int bits = 0;
  for (HexsideFeature feature :
       {HexsideFeature::Path, HexsideFeature::Road, HexsideFeature::Pike, HexsideFeature::Rail}) {
    // Joins the sides of all four features, so a side with both a road and a rail counts once.
    bits |= map_->HexsideFeatures(x, y, feature).Bits();
  }
  return DirectionSet(bits);
}

int Geometry::RoadCrossedVariant(int x, int y, const std::vector<int>* table) const {
  const int order = DirectionSetOrder(RoadSides(x, y));
  // A hex without roads has the empty set, which is listed nowhere and gives 63, one past the
  // table's end; it gets cell 0.
  if (order >= kSideSetCount) return 0;
  const std::vector<int>& candidates = table[order];
  // The variant is an index into the list, not the cell itself. Each list needs at least one
  // entry, since an index is read from it unconditionally.
  return candidates[HexVariant(x, y, static_cast<int>(candidates.size()))];
}

int Geometry::VillageVariant(int x, int y) const { return RoadCrossedVariant(x, y, kVillageCandidates); }
int Geometry::OrchardVariant(int x, int y) const { return RoadCrossedVariant(x, y, kOrchardCandidates); }
int Geometry::ForestVariant(int x, int y) const { return RoadCrossedVariant(x, y, kForestCandidates); }

int DirectionSetOrder(DirectionSet set) {
  // A set that is not found yields the distance to the end, 63, which callers must check before
  // using it as an index.
  const auto found = std::find(kSideSetOrder.begin(), kSideSetOrder.end(), set.Bits());
  return static_cast<int>(found - kSideSetOrder.begin());
}

int HexsideTile(int piece) {
  static constexpr std::array<int, 27> kTiles{18, 19, 20, 3, 4, 5, 0, 1, 2, 15, 16, 17, 21, 22,
                                               23, 24, 25, 26, 12, 13, 14, 9, 10, 11, 6, 7, 8};
  // A piece outside 0 to 26 falls back to tile 0, which is also the tile of piece 6; piece 0 maps
  // to tile 18, the first of the seventh row.
  if (piece < 0 || piece >= static_cast<int>(kTiles.size())) return 0;
  return kTiles[piece];
}
