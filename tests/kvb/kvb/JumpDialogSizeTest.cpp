#include "kvb/kvb/JumpDialogSize.h"

#include <gtest/gtest.h>

namespace {

TEST(JumpDialogSizeTest, TheWindowTakesTheMapsProportionsAndShrinksForSmallMaps) {
  struct Case {
    int columns;
    int rows;
    JumpDialogSize expected;
  };
  const Case cases[] = {
      {120, 80, {750, 600}},  // too high: 600 high, no shrinking
      {50, 40, {312, 300}},   // too high, then halved
      {80, 60, {499, 450}},   // too high, then three quarters
      {100, 50, {800, 480}},  // fits, no shrinking
      {60, 40, {375, 300}},   // the demo's map: too high, then halved
      {200, 20, {800, 96}},   // a long strip
      {0, 0, {800, 600}},     // no map
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JumpDialogSizeFor(c.columns, c.rows), c.expected) << c.columns << " x " << c.rows;
  }
}

TEST(JumpDialogSizeTest, AClickScalesToTheMapPictureAndTheFarCornerPicksItsCorner) {
  EXPECT_EQ(JumpTarget(0, 0, 400, 300, 3000, 2500), (MapPoint{0, 0}));
  EXPECT_EQ(JumpTarget(200, 150, 400, 300, 3000, 2500), (MapPoint{1500, 1250}));
  EXPECT_EQ(JumpTarget(400, 300, 400, 300, 3000, 2500), (MapPoint{3000, 2500}));
  EXPECT_EQ(JumpTarget(10, 10, 0, 0, 3000, 2500), (MapPoint{0, 0})) << "a window without client area";
}

}  // namespace
