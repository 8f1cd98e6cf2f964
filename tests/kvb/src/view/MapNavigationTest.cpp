#include "kvb/src/view/geometry/MapNavigation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Found by the test framework through the type's namespace, so it stays outside the unnamed one.
static void PrintTo(const ScrollPosition& p, std::ostream* out) { *out << "(" << p.column << ", " << p.row << ")"; }

namespace {

// A page of 20 columns and 12 rows over ranges of 40 columns and 30 rows, at (10, 10):
// the middle half of the page is columns 15 to 25 and rows 13 to 19.
TEST(MapNavigationTest, TheNearestPositionMovesOnlyForAHexOutsideTheMiddleHalfOfThePage) {
  const ScrollPage page{20, 12};
  struct Case {
    HexCoor hex;
    ScrollPosition expected;
  };
  const Case cases[] = {
      {{14, 15}, {9, 10}},   // 14 < 10 + 5: the view moves left one column
      {{15, 13}, {10, 10}},  // inside the middle half on both axes
      {{25, 19}, {10, 10}},
      {{26, 20}, {11, 11}},  // just beyond it, right and below
      {{0, 0}, {0, 0}},      // held at the start of the ranges
      {{59, 45}, {40, 30}},  // and at their ends
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearestScrollPosition({10, 10}, page, c.hex.x, c.hex.y, 40, 30), c.expected) << c.hex.x << ", " << c.hex.y;
  }
}

TEST(MapNavigationTest, ASmoothScrollStepsOneColumnAtATimeThenOneRowAtATime) {
  const std::vector<ScrollPosition> steps = SmoothScrollSteps({4, 6}, {9, 3});
  ASSERT_EQ(steps.size(), 8u);
  EXPECT_EQ(steps[0], (ScrollPosition{5, 6}));
  EXPECT_EQ(steps[4], (ScrollPosition{9, 6}));
  EXPECT_EQ(steps[5], (ScrollPosition{9, 5}));
  EXPECT_EQ(steps[7], (ScrollPosition{9, 3}));
  EXPECT_TRUE(SmoothScrollSteps({3, 3}, {3, 3}).empty());
}

TEST(MapNavigationTest, AZoomKeepsTheHexInTheMiddleOfThePageOrTheCurrentHex) {
  EXPECT_EQ(ZoomAnchorHex(true, {7, 2}, {20, 11}, {30, 30}), HexCoor(17, 7));
  EXPECT_EQ(ZoomAnchorHex(false, {7, 2}, {20, 11}, {30, 30}), HexCoor(30, 30));
}

// The wheel zooms one level a notch, only with the "wheel" option; the 3D levels need
// their art.
TEST(MapNavigationTest, TheWheelStepsTheZoomOneLevelANotch) {
  struct Case {
    int level;
    int delta;
    bool wheelOn;
    bool has3DArt;
    int expected;
  };
  const Case cases[] = {
      {1, 120, true, false, 2},  {2, -120, true, false, 1}, {2, 120, true, false, 2}, {2, 120, true, true, 3},
      {4, 120, true, true, 4},   {0, -120, true, true, 0},  {1, 0, true, true, 1},    {1, 120, false, true, 1},
      {4, -240, true, true, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WheelZoomLevel(c.level, c.delta, c.wheelOn, c.has3DArt), c.expected)
        << c.level << " " << c.delta << " " << c.wheelOn << " " << c.has3DArt;
  }
}

}  // namespace
