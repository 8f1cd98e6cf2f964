#include "kvb/src/view/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <set>

#include "common/addons/RandomSC.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/art/RoadCrossedTables.h"

namespace {

HexGrid FlatMap(int width, int height) {
  HexGrid grid;
  grid.Init(width, height);
  return grid;
}

void Raise(HexGrid& grid, int x, int y, int level) {
  grid.Cell(x, y).level = level;
  grid.maxLevel = std::max(grid.maxLevel, level);
}

TEST(GeometryTest, MetricsPerZoom) {
  struct Row {
    int zoom;
    ZoomMetrics metrics;
  };
  const Row rows[] = {
      {0, {15, 8, 4, 13, 7, 0, 0, 0}},    {1, {30, 15, 8, 26, 13, 0, 0, 0}},  {2, {60, 30, 16, 52, 26, 0, 0, 0}},
      {3, {32, 16, 18, 55, 27, 4, 3, 3}}, {4, {64, 32, 37, 111, 55, 8, 7, 5}},
      {-1, {30, 15, 8, 26, 13, 0, 0, 0}},  // unknown zooms size like zoom 1 and stay flat
      {5, {30, 15, 8, 26, 13, 0, 0, 0}},
  };
  HexGrid grid = FlatMap(10, 10);
  Geometry geometry(&grid);
  for (const Row& row : rows) {
    geometry.SetZoom(row.zoom);
    EXPECT_EQ(geometry.Metrics(), row.metrics) << "zoom " << row.zoom;
  }
}

// The whole-map picture of a 10 x 10 map at every zoom (a snapshot has this size).
TEST(GeometryTest, MapPictureSizePerZoom) {
  HexGrid grid = FlatMap(10, 10);
  Raise(grid, 3, 3, 5);
  Geometry geometry(&grid);
  const int expected[][2] = {{143, 173}, {286, 345}, {572, 690}, {605, 388}, {1221, 776}};
  for (int zoom = 0; zoom < kZoomLevelCount; ++zoom) {
    geometry.SetZoom(zoom);
    EXPECT_EQ(geometry.MapPixelWidth(), expected[zoom][0]) << "zoom " << zoom;
    EXPECT_EQ(geometry.MapPixelHeight(), expected[zoom][1]) << "zoom " << zoom;
  }
}

TEST(GeometryTest, HexCentresMapBackToTheirHexOnAFlatMapAtEveryZoom) {
  HexGrid grid = FlatMap(9, 7);
  Geometry geometry(&grid);
  for (int zoom = 0; zoom < kZoomLevelCount; ++zoom) {
    geometry.SetZoom(zoom);
    for (int x = 0; x < grid.Width(); ++x) {
      for (int y = 0; y < grid.Height(); ++y) {
        EXPECT_EQ(geometry.PixelToHex(geometry.HexX(x, y), geometry.HexY(x, y)), HexCoor(x, y))
            << "zoom " << zoom << " hex " << x << "," << y;
      }
    }
  }
}

TEST(GeometryTest, PixelToHexAtEdgesAndOffTheMap) {
  HexGrid grid = FlatMap(10, 10);
  Geometry geometry(&grid);  // zoom 1: column 0 is centred at (26, 45), column 1 at (52, 30)
  struct Row {
    int px, py;
    HexCoor hex;
  };
  const Row rows[] = {
      {26, 30, {0, 0}},     // top edge of hex (0, 0)
      {26, 59, {0, 0}},     // last pixel above its bottom edge
      {26, 60, {0, 1}},     // bottom edge belongs to the hex below
      {38, 45, {0, 0}},     // last pixel of column 0's band
      {39, 44, {1, 0}},     // the band, not the slanted side, decides
      {-500, -500, {0, 0}}, // left of and above the map
      {5000, 5000, {9, 9}}, // right of and below the map
      {-40, 200, {0, 5}},
      {5000, 45, {9, 1}},   // column 9 is odd: rows start half a hex higher
  };
  for (const Row& row : rows) {
    EXPECT_EQ(geometry.PixelToHex(row.px, row.py), row.hex) << row.px << "," << row.py;
  }
}

// In 3D a raised hex in the next row reaches up over the point: the point belongs to it.
TEST(GeometryTest, PixelToHexWalksDownToRaisedHexesIn3D) {
  HexGrid grid = FlatMap(3, 3);
  Raise(grid, 0, 1, 4);
  Geometry geometry(&grid);
  geometry.SetZoom(kZoom3DNormal);
  ASSERT_EQ(geometry.TopMargin(), 64);
  ASSERT_EQ(geometry.HexY(0, 1), 160);  // its top edge is at 128, where hex (0, 0)'s centre is
  EXPECT_EQ(geometry.PixelToHex(111, 127), HexCoor(0, 0));
  EXPECT_EQ(geometry.PixelToHex(111, 128), HexCoor(0, 1));
  EXPECT_EQ(geometry.PixelToHex(111, 200), HexCoor(0, 1));
}

TEST(GeometryTest, VisibleHexRangeAddsAMarginAndStaysOnTheMap) {
  HexGrid grid = FlatMap(10, 10);
  Geometry geometry(&grid);
  EXPECT_EQ(geometry.VisibleHexRange(0, 0, 300, 200), (HexRange{0, 0, 10, 8}));
  EXPECT_EQ(geometry.VisibleHexRange(100, 100, 50, 50), (HexRange{2, 1, 5, 5}));
  // Raised: three more rows above, five more in all, and a second column to each side.
  geometry.SetZoom(kZoom3DOut);
  const HexRange raised = geometry.VisibleHexRange(200, 200, 50, 50);
  const HexCoor first = geometry.PixelToHex(200, 200);
  const HexCoor last = geometry.PixelToHex(250, 250);
  EXPECT_EQ(raised.firstRow, std::max(first.y - 4, 0));
  EXPECT_LE(raised.firstRow + raised.rows, grid.Height());
  EXPECT_EQ(raised.firstColumn, first.x - 2);
  EXPECT_EQ(raised.firstColumn + raised.columns, last.x + 3);
}

TEST(GeometryTest, GridOutlineOfFlat2DHexes) {
  HexGrid grid = FlatMap(6, 6);
  Geometry geometry(&grid);
  const int x = 2, y = 2;
  const HexGridOutlinePath interior = geometry.HexGridOutline(x, y);
  const auto outline = geometry.HexOutline(x, y);
  ASSERT_EQ(interior.count, 4);
  EXPECT_EQ(interior.points[0], outline[5]);  // L
  EXPECT_EQ(interior.points[1], outline[0]);  // TL
  EXPECT_EQ(interior.points[2], outline[1]);  // TR
  EXPECT_EQ(interior.points[3], outline[2]);  // R
  EXPECT_FALSE(geometry.HexBottomEdge(x, y).drawn);
  EXPECT_TRUE(geometry.HexBottomEdge(x, 5).drawn);

  const HexGridOutlinePath leftColumn = geometry.HexGridOutline(0, 2);
  ASSERT_EQ(leftColumn.count, 5);
  EXPECT_EQ(leftColumn.points[0], geometry.HexOutline(0, 2)[4]);  // BL
  EXPECT_FALSE(leftColumn.drawn[0]);
}

// Each edge between hexes of different elevation is a contour exactly once in 2D.
TEST(GeometryTest, ContoursAroundARaisedHexAreFlaggedOnceEach) {
  HexGrid grid = FlatMap(6, 6);
  Raise(grid, 2, 2, 2);
  Geometry geometry(&grid);
  int contours = 0;
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      const HexGridOutlinePath path = geometry.HexGridOutline(x, y);
      for (int i = 0; i + 1 < path.count; ++i) contours += path.drawn[i] ? 1 : 0;
      const HexBottomEdgePath bottom = geometry.HexBottomEdge(x, y);
      contours += bottom.drawn && bottom.contour ? 1 : 0;
    }
  }
  EXPECT_EQ(contours, 6);
}

// In 3D a hex in front that stands higher hides the lower hex's corner.
TEST(GeometryTest, Outline3DPullsInCornersHiddenByAHigherHexInFront) {
  HexGrid grid = FlatMap(6, 6);
  HexCoor downLeft;
  ASSERT_TRUE(grid.Neighbor(HexDirection::DownLeft, 2, 2, downLeft));
  Raise(grid, downLeft.x, downLeft.y, 2);
  Geometry geometry(&grid);
  geometry.SetZoom(kZoom3DNormal);
  const HexGridOutlinePath path = geometry.HexGridOutline(2, 2);
  const int cx = geometry.HexX(2, 2);
  const int cy = geometry.HexY(2, 2);
  ASSERT_EQ(path.count, 4);
  EXPECT_EQ(path.points[0], (MapPoint{cx - 111 + 37 + 7 * 2, cy - 5 * 2}));
}

TEST(GeometryTest, HexVariantIsDeterministicInRangeAndMatchesTheDrawnSequence) {
  HexGrid grid = FlatMap(12, 12);
  grid.properties.artOffsetX = 3;
  grid.properties.artOffsetY = 5;
  Geometry geometry(&grid);
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      const int variant = geometry.HexVariant(x, y, 6);
      EXPECT_EQ(variant, geometry.HexVariant(x, y, 6));
      EXPECT_GE(variant, 0);
      EXPECT_LT(variant, 6);
      // The same value drawn the long way: s draws discarded, then one taken.
      const int s = y + 5;
      RandomSC random(static_cast<std::uint32_t>((x + 3) ^ s));
      for (int i = 0; i < s; ++i) random.Next();
      EXPECT_EQ(variant, static_cast<int>(6 * random.Next())) << x << "," << y;
    }
  }
}

TEST(GeometryTest, HexVariantWithAHugeOffsetFromTheMapFileAnswersAtOnce) {
  HexGrid grid = FlatMap(2, 2);
  grid.properties.artOffsetY = 2'000'000'000;
  Geometry geometry(&grid);
  const int variant = geometry.HexVariant(1, 1, 12);
  EXPECT_GE(variant, 0);
  EXPECT_LT(variant, 12);
}

TEST(GeometryTest, SideSetOrderAndHexsideTiles) {
  EXPECT_EQ(DirectionSetOrder(DirectionSet(27)), 0);
  EXPECT_EQ(DirectionSetOrder(DirectionSet(9)), 14);
  EXPECT_EQ(DirectionSetOrder(DirectionSet(63)), 62);
  EXPECT_EQ(DirectionSetOrder(DirectionSet(0)), 63);
  std::set<int> tiles;
  for (int piece = 0; piece < 27; ++piece) tiles.insert(HexsideTile(piece));
  EXPECT_EQ(tiles.size(), 27u);
  EXPECT_EQ(HexsideTile(0), 18);
  EXPECT_EQ(HexsideTile(26), 8);
}

// A village crossed by a road from Up to Down takes one of the cells drawn for that set.
TEST(GeometryTest, RoadCrossedVariantsComeFromTheirSideSetsRow) {
  HexGrid grid = FlatMap(6, 6);
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      grid.Cell(x, y).Features(HexsideFeature::Road) = DirectionSet(1);
      grid.Cell(x, y).Features(HexsideFeature::Rail) = DirectionSet(8);
    }
  }
  Geometry geometry(&grid);
  ASSERT_EQ(geometry.RoadSides(2, 2), DirectionSet(9));
  const std::set<int> village{0, 4, 6, 7, 8, 9};
  const std::set<int> orchard{0, 1, 2, 3};
  const std::set<int> forest{0, 4, 6, 7, 10, 12, 13, 14, 16};
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      EXPECT_TRUE(village.contains(geometry.VillageVariant(x, y)));
      EXPECT_TRUE(orchard.contains(geometry.OrchardVariant(x, y)));
      EXPECT_TRUE(forest.contains(geometry.ForestVariant(x, y)));
    }
  }
}

TEST(GeometryTest, AnchorPointsOfTheRaisedZooms) {
  HexGrid grid = FlatMap(1, 1);
  Geometry geometry(&grid);
  geometry.SetZoom(kZoom3DNormal);  // hex (0, 0) is centred at (111, 96)
  const auto side = geometry.SideAnchors3D(0, 0);
  EXPECT_EQ(side[0], (MapPoint{116, 75}));
  EXPECT_EQ(side[4], (MapPoint{97, 84}));
  const auto wide = geometry.WideSideAnchors3D(0, 0);
  EXPECT_EQ(wide[0], (MapPoint{116, 78}));
  EXPECT_EQ(wide[1], (MapPoint{149, 84}));
  EXPECT_EQ(geometry.RotatedSideAnchors3D(0, 0)[5], side[0]);
  EXPECT_EQ(geometry.MarkAnchors3D(0, 0)[6], (MapPoint{205, 66}));
  geometry.SetZoom(kZoom3DOut);  // centred at (55, 48)
  EXPECT_EQ(geometry.SideAnchors3D(0, 0)[1], (MapPoint{62, 42}));
}

TEST(MapStateTest, DefaultsAndTheExclusiveNumberOverlays) {
  HexGrid grid = FlatMap(3, 3);
  MapState state(&grid);
  EXPECT_EQ(state.Zoom(), kZoom2DOut);
  EXPECT_TRUE(state.showSlopes);
  EXPECT_TRUE(state.currentHexLit);
  EXPECT_EQ(state.compassHex, HexCoor(1, 1));
  EXPECT_EQ(state.hexTextHex, HexCoor(-1, -1));
  EXPECT_EQ(state.contourWidth, 1);
  EXPECT_EQ(state.overlay.Mode(), kOverlayNone);

  SelectNumberOverlay(state, NumberOverlay::Elevations);
  EXPECT_TRUE(state.showElevations);
  SelectNumberOverlay(state, NumberOverlay::Coordinates);
  EXPECT_FALSE(state.showElevations);
  EXPECT_TRUE(state.showCoordinates);
  SelectNumberOverlay(state, NumberOverlay::Coordinates);
  EXPECT_FALSE(state.showCoordinates);
}

}  // namespace
