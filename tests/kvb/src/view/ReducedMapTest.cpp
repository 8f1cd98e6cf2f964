/*
 * Checks the integer arithmetic that shrinks the hex map to a small picture, and the outlines of
 * order arrows. The reduced map is tested both ways, from a pixel to the hex sampled there and
 * from a hex to its centre pixel, then for the art patch each terrain is painted from. The
 * expected values are exact pixels, so a change in rounding or in the order of multiplying and
 * dividing shows up as a failure.
 */
#include "kvb/src/view/geometry/ReducedMap.h"

#include <gtest/gtest.h>

#include <ostream>

#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/geometry/OrderArrowShape.h"

// The test framework finds this by argument-dependent lookup, so it must stay outside the unnamed
// namespace; without it a failure would show a point as raw bytes.
void PrintTo(const MapPoint& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }

namespace {

TEST(ReducedMapTest, BlocksSampleHexesInProportion) {
  // The picture is 200 x 150 pixels for 100 columns and 30 rows, so pixel (8, 20) samples column 8
  // x 100 / 200 = 4 and row 20 x 30 / 150 = 4.
  const ReducedMap wide{200, 150, 100, 30};
  EXPECT_EQ(wide.SampledHex(0, 0), HexCoor(0, 0));
  EXPECT_EQ(wide.SampledHex(4, 0), HexCoor(2, 0));
  EXPECT_EQ(wide.SampledHex(8, 20), HexCoor(4, 4));
  // Blocks 4 pixels apart alternate between a drop of 2 and none, which gives the picture the
  // stagger of hex columns.
  EXPECT_EQ(ReducedMap::BlockDrop(0), 2);
  EXPECT_EQ(ReducedMap::BlockDrop(4), 0);
  EXPECT_EQ(ReducedMap::BlockDrop(8), 2);
}

TEST(ReducedMapTest, HexCentresLieEvenColumnsHalfARowLower) {
  const ReducedMap reduced{286, 345, 10, 10};
  struct Row {
    int x, y;
    MapPoint centre;
  };
  // Multiplying comes before dividing, as 286 / 10 is not whole: column 9 gives (2574 + 143) / 10
  // = 271, while steps of 28 from 14 would end at 266.
  const Row rows[] = {
      {0, 0, {14, 34}},   // (0 + 143) / 10, 345 x 1 / 10
      {1, 0, {42, 17}},   // (286 + 143) / 10, (0 + 172) / 10
      {2, 3, {71, 138}},  // (572 + 143) / 10, 345 x 4 / 10
      {9, 9, {271, 327}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ((MapPoint{reduced.CentreX(row.x), reduced.CentreY(row.x, row.y)}), row.centre) << row.x << ", " << row.y;
  }
  EXPECT_EQ(reduced.HalfRow(), 17);
  // A map pixel of the main view: the centre of hex (0, 0) at zoom 1 on a 10 x 10 map.
  EXPECT_EQ(ReducedPoint(26, 45, 286, 345, 286, 345), (MapPoint{26, 45}));
  EXPECT_EQ(ReducedPoint(572, 690, 286, 345, 572, 690), (MapPoint{286, 345}));
  EXPECT_EQ(ReducedPoint(10, 10, 286, 345, 0, 0), (MapPoint{0, 0}));  // an empty map divides by nothing
}

TEST(ReducedMapTest, PatchesComeFromTheMiddleOfTheHalfSizeCells) {
  // The last argument selects the alternative ground art, as the Clear row shows. Blocked, Water
  // and Shallow take their ground from the features art instead.
  EXPECT_EQ(ReducedGround(TerrainType::Blocked, 3, 5, 2, false), (ReducedPatch{kArt2DFeatures + 1, 9, 247, 4, 4}));
  EXPECT_EQ(ReducedGround(TerrainType::Water, 3, 5, 2, false), (ReducedPatch{kArt2DFeatures + 1, 99, 127, 4, 4}));
  EXPECT_EQ(ReducedGround(TerrainType::Shallow, 3, 5, 2, false), (ReducedPatch{kArt2DFeatures + 1, 99, 232, 4, 4}));
  EXPECT_EQ(ReducedGround(TerrainType::Forest, 3, 5, 2, false), (ReducedPatch{kArt2DGround + 1, 66, 40, 4, 4}));
  EXPECT_EQ(ReducedGround(TerrainType::Clear, 0, 0, 20, true), (ReducedPatch{kArt2DGroundAlternative + 1, 9, 328, 4, 4}));
  EXPECT_EQ(ReducedFeature(TerrainType::Forest, 5), (ReducedPatch{kArt2DFeatures + 1, 99, 7, 3, 2}));
  EXPECT_EQ(ReducedFeature(TerrainType::Orchard, 0), (ReducedPatch{kArt2DFeatures + 1, 9, 22, 3, 4}));
  EXPECT_EQ(ReducedFeature(TerrainType::Village, 0), (ReducedPatch{kArt2DFeatures + 1, 9, 112, 3, 4}));
  // Reading through the optional relies on Field having a feature; terrain without one gives
  // nullopt, as the next two lines check.
  EXPECT_EQ(ReducedFeature(TerrainType::Field, 0)->sourceY, 67);
  EXPECT_EQ(ReducedFeature(TerrainType::Clear, 0), std::nullopt);
  EXPECT_EQ(ReducedFeature(TerrainType::Building, 0), std::nullopt);
}

TEST(OrderArrowShapeTest, OutlinesByDirectionAndZoom) {
  struct Row {
    const char* what;
    int x1, y1, x2, y2, w;
    bool raised;
    std::vector<MapPoint> points;
  };
  // Each outline is closed, starting and ending at the tail's centre. The shaft is w wide, the
  // head w long and 2w wide: with w 10 the eastward head starts at 100 - 10 = 90 and reaches 10 to
  // either side. The south-east arrow is 50 long (30 across, 40 down), so its offsets are whole:
  // half the shaft is (-4, 3). On the raised map only y is halved, so a head 8 long covers 4, from
  // 46 to 50, while x keeps its full width.
  const Row rows[] = {
      {"east", 0, 0, 100, 0, 10, false,
       {{0, 0}, {0, 5}, {90, 5}, {90, 10}, {100, 0}, {90, -10}, {90, -5}, {0, -5}, {0, 0}}},
      {"south-east, from (10, 20)", 10, 20, 40, 60, 10, false,
       {{10, 20}, {6, 23}, {30, 55}, {26, 58}, {40, 60}, {42, 46}, {38, 49}, {14, 17}, {10, 20}}},
      {"south on the raised map: twice as long, laid flat", 0, 0, 0, 50, 8, true,
       {{0, 0}, {-4, 0}, {-4, 46}, {-8, 46}, {0, 50}, {8, 46}, {4, 46}, {4, 0}, {0, 0}}},
  };
  for (const Row& row : rows) {
    const OrderArrowShape shape = OrderArrowOutline(row.x1, row.y1, row.x2, row.y2, row.w, row.raised);
    EXPECT_FALSE(shape.isDot) << row.what;
    EXPECT_EQ(shape.points, row.points) << row.what;
  }
  // Equal ends give no direction to lay an arrow along, so the result is a dot, reaching 3/4 of w
  // from the point: 6 for a w of 8, hence -1 to 11. On the raised map its height is halved to 3
  // either side, 2 to 8.
  const OrderArrowShape dot = OrderArrowOutline(5, 5, 5, 5, 8, false);
  EXPECT_TRUE(dot.isDot);
  EXPECT_EQ(dot.dot, (MapRect{-1, -1, 11, 11}));
  EXPECT_EQ(OrderArrowOutline(5, 5, 5, 5, 8, true).dot, (MapRect{-1, 2, 11, 8}));
}

}  // namespace
