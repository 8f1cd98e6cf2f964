/*
 * Checks the geometry of a map whose hexes stand in columns, with even columns half a hex lower
 * than odd ones and rows counted downward. NeighborHex is the base for much of it: the
 * breadth-first search built on it confirms HexDistance, and walks along it produce the hexes
 * expected on lines and sector borders. Many cases run from both an even and an odd column, since
 * the row of a slanted neighbour depends on that parity. The last tests treat hexes as points with
 * real centres and check where straight lines cross their sides.
 */
#include "kvb/src/Units/map/HexGeometry.h"

#include <gtest/gtest.h>

#include <queue>
#include <vector>

#include "kvb/src/Units/map/HexCoor.h"

namespace {

using D = HexDirection;

// Steps from (x, y) to every hex of a width x height map through the neighbour table.
std::vector<std::vector<int>> BreadthFirstSteps(int x, int y, int width, int height) {
  // Indexed as [x][y]. The value -1 marks a hex not reached yet, which also keeps the search from
  // queueing a hex twice; the first visit is by a shortest path.
  std::vector<std::vector<int>> steps(width, std::vector<int>(height, -1));
  std::queue<HexCoor> open;
  steps[x][y] = 0;
  open.push(HexCoor(x, y));
  while (!open.empty()) {
    const HexCoor hex = open.front();
    open.pop();
    for (HexDirection d = D::Up; d.IsValid(); d.Next()) {
      HexCoor next;
      if (NeighborHex(d, hex.x, hex.y, next, width, height) && steps[next.x][next.y] < 0) {
        steps[next.x][next.y] = steps[hex.x][hex.y] + 1;
        open.push(next);
      }
    }
  }
  return steps;
}

TEST(HexDistanceTest, Examples) {
  EXPECT_EQ(HexDistance(2, 5, 3, 5), 1);
  // Odd column 3 touches rows 4 and 5 of column 4, so row 6 is one step further: 2. The next case,
  // row 4, is a direct neighbour.
  EXPECT_EQ(HexDistance(3, 5, 4, 6), 2);
  EXPECT_EQ(HexDistance(3, 5, 4, 4), 1);
  EXPECT_EQ(HexDistance(0, 0, 0, 7), 7);
  EXPECT_EQ(HexDistance(6, 6, 6, 6), 0);
}

// The map is wide enough that no shortest path between the inner hexes meets its edge,
// so the search measures the unbounded distance.
TEST(HexDistanceTest, EqualsBreadthFirstSearchOverTheNeighbourTable) {
  constexpr int kSize = 40;
  constexpr int kInnerFirst = 14;
  constexpr int kInnerLast = 25;
  for (int x1 = kInnerFirst; x1 <= kInnerLast; ++x1) {
    for (int y1 = kInnerFirst; y1 <= kInnerLast; ++y1) {
      const auto steps = BreadthFirstSteps(x1, y1, kSize, kSize);
      for (int x2 = kInnerFirst; x2 <= kInnerLast; ++x2) {
        for (int y2 = kInnerFirst; y2 <= kInnerLast; ++y2) {
          ASSERT_EQ(HexDistance(x1, y1, x2, y2), steps[x2][y2]) << x1 << "," << y1 << " to " << x2 << "," << y2;
          // The distance must not depend on which hex is given first.
          ASSERT_EQ(HexDistance(x2, y2, x1, y1), steps[x2][y2]);
        }
      }
    }
  }
}

// Ties three functions together: the step NeighborHex takes in direction d must be reported as d
// by the four-number HexDirection constructor, have distance 1, and be undone by a step in the
// opposite direction.
TEST(NeighborHexTest, NeighboursAreMutualAndAgreeWithTheDirectionBetweenThem) {
  constexpr int kWidth = 7;
  constexpr int kHeight = 6;
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      int count = 0;
      for (HexDirection d = D::Up; d.IsValid(); d.Next()) {
        HexCoor next;
        if (!NeighborHex(d, x, y, next, kWidth, kHeight)) continue;
        ++count;
        EXPECT_EQ(HexDirection(x, y, next.x, next.y), d);
        EXPECT_EQ(HexDistance(x, y, next.x, next.y), 1);
        HexCoor back;
        ASSERT_TRUE(NeighborHex(d.Opposite(), next.x, next.y, back, kWidth, kHeight));
        EXPECT_EQ(back, HexCoor(x, y));
      }
      // Hexes on the border lack some neighbours, so only the inner ones are held to a count of
      // six.
      const bool inner = x > 0 && x < kWidth - 1 && y > 0 && y < kHeight - 1;
      if (inner) {
        EXPECT_EQ(count, 6) << x << "," << y;
      }
    }
  }
}

// The map is 6 x 5. Up-Right from (3, 0) would need row -1, but from (2, 0) it stays in row 0 and
// reaches (3, 0), because column 2 is even.
TEST(NeighborHexTest, MapEdges) {
  struct Case {
    HexDirection direction;
    HexCoor from;
    bool onMap;
    HexCoor expected;
  };
  const Case cases[] = {
      {D::UpRight, {3, 0}, false, {}},   {D::UpRight, {2, 0}, true, {3, 0}},
      {D::Up, {2, 0}, false, {}},        {D::Down, {2, 4}, false, {}},
      {D::DownRight, {2, 4}, false, {}}, {D::DownRight, {3, 4}, true, {4, 4}},
      {D::DownLeft, {0, 2}, false, {}},  {D::UpLeft, {1, 0}, false, {}},
      {D::UpLeft, {2, 0}, true, {1, 0}}, {D::UpRight, {5, 2}, false, {}},
      {D::None, {2, 2}, false, {}},      {HexDirection(3), {2, 2}, false, {}},
      // A hex off the map has no neighbours, not even those on the map.
      {D::Up, {-1, 2}, false, {}},       {D::UpRight, {-1, 2}, false, {}},
      {D::Down, {6, 2}, false, {}},      {D::DownLeft, {6, 2}, false, {}},
      {D::Down, {2, -1}, false, {}},     {D::Up, {2, 5}, false, {}},
  };
  for (const Case& c : cases) {
    HexCoor hex;
    EXPECT_EQ(NeighborHex(c.direction, c.from.x, c.from.y, hex, 6, 5), c.onMap)
        << c.direction.Value() << " from " << c.from.x << "," << c.from.y;
    // After a refusal the contents of the output hex are not checked, so these cases give callers
    // nothing to rely on there.
    if (c.onMap) {
      EXPECT_EQ(hex, c.expected);
    }
  }
}

// The diagonal rows are how far up or down a column's hex must lie for the line to it to stand 60
// degrees from the horizontal, halfway between the vertical and a slanted direction. Centres of
// adjacent hexes are 1 apart, which puts columns sqrt(3) / 2 apart: column 2 lies at 1.732.
TEST(HexGeometryTest, DiagonalRowsAndCentres) {
  EXPECT_EQ(DiagonalRowsUp(4, 6), 3);  // d 2, even column: 2 + 1
  EXPECT_EQ(DiagonalRowsUp(5, 6), 2);  // d 1, odd column: 1 + 1
  EXPECT_EQ(DiagonalRowsDown(4, 5), 2);  // d 1, even column: 1 + 1
  EXPECT_EQ(DiagonalRowsDown(5, 8), 4);  // d 3, odd column: 3 + 1
  EXPECT_DOUBLE_EQ(HexCentreX(2), 1.7320508075688772);
  EXPECT_DOUBLE_EQ(HexCentreY(2, 3), 3.5);
  EXPECT_DOUBLE_EQ(HexCentreY(3, 3), 3.0);
}

// Two different answers mean the target lies exactly between two directions, and they come in
// clockwise order. From (4, 4) to (6, 1) is 3 rows up, equal to DiagonalRowsUp(4, 6), so Up and
// Up-Right tie; one row further gives Up twice, one row less gives Up-Right twice.
TEST(HexGeometryTest, DirectionsTowardDistantHexes) {
  struct Case {
    HexCoor from;
    HexCoor to;
    HexDirection first;
    HexDirection second;
  };
  const Case cases[] = {
      {{4, 4}, {6, 4}, D::UpRight, D::DownRight},   {{4, 4}, {5, 4}, D::UpRight, D::UpRight},
      {{5, 4}, {6, 4}, D::DownRight, D::DownRight}, {{4, 4}, {2, 4}, D::DownLeft, D::UpLeft},
      {{4, 4}, {3, 4}, D::UpLeft, D::UpLeft},       {{5, 4}, {4, 4}, D::DownLeft, D::DownLeft},
      {{4, 4}, {4, 9}, D::Down, D::Down},           {{4, 4}, {4, 1}, D::Up, D::Up},
      {{4, 4}, {4, 4}, D::None, D::None},           {{4, 4}, {6, 1}, D::Up, D::UpRight},
      {{4, 4}, {6, 0}, D::Up, D::Up},               {{4, 4}, {6, 2}, D::UpRight, D::UpRight},
      {{4, 4}, {6, 7}, D::DownRight, D::Down},      {{4, 4}, {2, 1}, D::UpLeft, D::Up},
      {{4, 4}, {2, 7}, D::Down, D::DownLeft},       {{4, 4}, {2, 6}, D::DownLeft, D::DownLeft},
  };
  for (const Case& c : cases) {
    HexDirection first;
    HexDirection second;
    DirectionsToward(c.from.x, c.from.y, c.to.x, c.to.y, first, second);
    EXPECT_EQ(first, c.first) << c.to.x << "," << c.to.y;
    EXPECT_EQ(second, c.second) << c.to.x << "," << c.to.y;
  }
}

TEST(HexGeometryTest, DirectionsTowardANeighbourIsItsSide) {
  // Columns 3 and 4 cover both parities.
  for (int x = 3; x <= 4; ++x) {
    for (HexDirection d = D::Up; d.IsValid(); d.Next()) {
      HexCoor next;
      ASSERT_TRUE(NeighborHex(d, x, 5, next, 10, 10));
      HexDirection first;
      HexDirection second;
      DirectionsToward(x, 5, next.x, next.y, first, second);
      EXPECT_EQ(first, d);
      EXPECT_EQ(second, d);
    }
  }
}

TEST(InSectorTest, TheCentreLiesInEverySectorAndNoneForNonDirections) {
  for (HexDirection d = D::Up; d.IsValid(); d.Next()) EXPECT_TRUE(InSector(4, 4, d, 4, 4));
  EXPECT_FALSE(InSector(4, 4, HexDirection(0), 4, 4));
  EXPECT_FALSE(InSector(4, 4, D::None, 4, 4));
  // (5, 1) does lie in the sector of Up, whose bit is part of 3, yet a value with two bits has no
  // sector.
  EXPECT_FALSE(InSector(4, 4, HexDirection(3), 5, 1));
}

// A hex line bounds two sectors: the one that starts at it and the one that ends at it.
TEST(InSectorTest, HexLinesBoundTheirTwoSectors) {
  for (int x = 9; x <= 10; ++x) {
    for (HexDirection d = D::Up; d.IsValid(); d.Next()) {
      HexCoor hex(x, 10);
      for (int step = 1; step <= 6; ++step) {
        // The hex is both the start and the result of the call, so each pass moves it one further
        // along the line.
        ASSERT_TRUE(NeighborHex(d, hex.x, hex.y, hex, 30, 30));
        for (HexDirection sector = D::Up; sector.IsValid(); sector.Next()) {
          // Sector d reaches from line d to the next line clockwise. Hexes on the Up-Right line
          // therefore belong to sectors Up and Up-Right.
          const bool bounding = sector == d || sector == d.CounterClockwise();
          EXPECT_EQ(InSector(x, 10, sector, hex.x, hex.y), bounding)
              << "line " << d.Value() << " step " << step << " sector " << sector.Value();
        }
      }
    }
  }
}

TEST(InSectorTest, HexesBetweenTheLinesLieInExactlyOneSector) {
  // Ordered by direction index, so entry i lies in sector i. The line to (6, 1) rises at 60
  // degrees, between the Up-Right line at 30 and the Up line at 90, which is sector Up, index 0.
  const HexCoor inside[] = {{6, 1}, {7, 5}, {6, 9}, {2, 9}, {1, 5}, {2, 1}};
  for (int index = 0; index < 6; ++index) {
    for (HexDirection sector = D::Up; sector.IsValid(); sector.Next()) {
      EXPECT_EQ(InSector(4, 4, sector, inside[index].x, inside[index].y), DirectionIndex(sector) == index)
          << inside[index].x << "," << inside[index].y << " sector " << sector.Value();
    }
  }
}

TEST(IsOnHexLineTest, WalkingAlongTheLineStaysOnIt) {
  for (int x = 4; x <= 5; ++x) {
    for (HexDirection d = D::Up; d.IsValid(); d.Next()) {
      HexCoor hex(x, 8);
      for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(NeighborHex(d, hex.x, hex.y, hex, 20, 20));
        EXPECT_TRUE(IsOnHexLine(x, 8, d, hex.x, hex.y, 20, 20)) << d.Value() << " step " << step;
        // The neighbouring line shares only the starting hex, so no step of the walk may count as
        // lying on it.
        EXPECT_FALSE(IsOnHexLine(x, 8, d.Clockwise(), hex.x, hex.y, 20, 20)) << d.Value() << " step " << step;
      }
    }
  }
}

// From (2, 4) the line passes (1, 4) and then (0, 3): the row stays when leaving an even column
// and drops by one when leaving an odd one.
TEST(IsOnHexLineTest, ASlantedLineFromTheEdgeRunsTheDirectionItself) {
  EXPECT_TRUE(IsOnHexLine(2, 4, D::UpLeft, 0, 3, 10, 10));
  // (0, 3) has no Up-Left neighbour on the map; its line still runs toward (-1, 3), and
  // through the map on its far side.
  EXPECT_TRUE(IsOnHexLine(0, 3, D::UpLeft, 1, 4, 10, 10));
  // (1, 3) is the Up-Right neighbour of (0, 3), so it is off the Up-Left line though it touches
  // its start.
  EXPECT_FALSE(IsOnHexLine(0, 3, D::UpLeft, 1, 3, 10, 10));
  // The Up line from the top row has no hex.
  EXPECT_FALSE(IsOnHexLine(3, 0, D::Up, 3, 0, 10, 10));
}

TEST(IsInShipFireArcTest, ShipsBearOnTheirBroadsidesAndShallowShipsOnTheirSectors) {
  // Facing Up at (4, 4): the broadsides are the Up-Left and Down-Right lines.
  EXPECT_TRUE(IsInShipFireArc(ItemKind::Ship, 1, 4, 4, D::Up, 3, 4, 10, 10));
  // Two steps Down-Right: (5, 5), then (6, 5). The hexes dead ahead at (4, 2) and on the Up-Right
  // side at (5, 4) are out of the arc.
  EXPECT_TRUE(IsInShipFireArc(ItemKind::Ship, 1, 4, 4, D::Up, 6, 5, 10, 10));
  EXPECT_FALSE(IsInShipFireArc(ItemKind::Ship, 1, 4, 4, D::Up, 4, 2, 10, 10));
  EXPECT_FALSE(IsInShipFireArc(ItemKind::Ship, 1, 4, 4, D::Up, 5, 4, 10, 10));
  // A shallow-water ship covers its facing's sector, and the opposite one above strength 1.
  EXPECT_TRUE(IsInShipFireArc(ItemKind::ShallowShip, 1, 4, 4, D::Up, 5, 1, 10, 10));
  // (3, 8) lies in the Down sector, behind a ship facing Up; the second argument, the strength,
  // decides whether it is covered. The last case shows that a plain unit gets no ship arc even at
  // strength 5.
  EXPECT_FALSE(IsInShipFireArc(ItemKind::ShallowShip, 1, 4, 4, D::Up, 3, 8, 10, 10));
  EXPECT_TRUE(IsInShipFireArc(ItemKind::ShallowShip, 2, 4, 4, D::Up, 3, 8, 10, 10));
  EXPECT_FALSE(IsInShipFireArc(ItemKind::Unit, 5, 4, 4, D::Up, 5, 1, 10, 10));
}

TEST(LineCrossesHexsideTest, TheLineBetweenNeighbourCentresCrossesTheSharedSideAndItsOpposite) {
  // Up and Down are left out because hexes in one column share their x, and a vertical line has no
  // finite slope to pass on.
  for (HexDirection d : {D::UpRight, D::DownRight, D::DownLeft, D::UpLeft}) {
    HexCoor next;
    ASSERT_TRUE(NeighborHex(d, 4, 4, next, 10, 10));
    double slope = 0;
    double intercept = 0;
    LineThroughHexCentres(4, 4, next.x, next.y, slope, intercept);
    for (HexDirection side = D::Up; side.IsValid(); side.Next()) {
      // The line has no ends, so it leaves through the side opposite the one it crosses toward the
      // neighbour.
      const bool crossed = side == d || side == d.Opposite();
      EXPECT_EQ(LineCrossesHexside(side, 4, 4, slope, intercept), crossed) << d.Value() << " side " << side.Value();
    }
    EXPECT_FALSE(LineCrossesHexside(D::None, 4, 4, slope, intercept));
  }
}

TEST(LineCrossesHexsideTest, ParallelLinesNeverCrossAndEndsCount) {
  EXPECT_FALSE(SegmentCrossesLine(0, 0, 1, 1, 1.0, 0.0));  // the same line
  EXPECT_FALSE(SegmentCrossesLine(0, 0, 1, 1, 1.0, 5.0));
  EXPECT_TRUE(SegmentCrossesLine(0, 0, 2, 0, -1.0, 2.0));  // crosses at the end x = 2
  // The line meets y = 0 at x = 3, past the segment's end at 2.
  EXPECT_FALSE(SegmentCrossesLine(0, 0, 2, 0, -1.0, 3.0));
}

TEST(IsBetweenTest, EitherOrderEndsIncludedInSinglePrecision) {
  EXPECT_TRUE(IsBetween(1.0, 2.0, 3.0));
  EXPECT_TRUE(IsBetween(3.0, 2.0, 1.0));
  EXPECT_TRUE(IsBetween(1.0, 1.0, 3.0));
  EXPECT_FALSE(IsBetween(1.0, 3.5, 3.0));
  // Floats just below 1 are about 6e-8 apart, so 1 - 1e-12 rounds to exactly 1 and counts as the
  // end itself.
  EXPECT_TRUE(IsBetween(1.0, 1.0 - 1e-12, 3.0));  // equal once narrowed to float
}

}  // namespace
