/*
 * Pins the rules for placing text on the map as pairs of fixed input and expected result: the
 * columns a hex text takes, the font and colour of labels and numbers, a label's box around its
 * anchor, and the compass hex. The tests pass plain values to free functions and build no window
 * or map. They share no state, so they can run in any order.
 */
#include "kvb/src/view/text/MapTextLayout.h"

#include <gtest/gtest.h>

#include "kvb/src/view/geometry/ZoomLevel.h"

namespace {

TEST(MapTextLayoutTest, HexTextBoxWidthInColumnsByZoom) {
  struct Row {
    int length;
    int zoom;
    int columns;
  };
  // The length is divided with the remainder dropped, by 6 at kZoom2DOut but by 2 at
  // kZoom2DExtremeOut, before the rounding noted beside the rows. An empty text still takes one
  // column.
  const Row rows[] = {
      {9, kZoom2DOut, 2},          // 9 / 6 = 1, plus 1
      {36, kZoom2DOut, 6},         // 6 is a multiple of 6
      {3, kZoom2DOut, 1},          // at least one
      {6, kZoom2DExtremeOut, 4},   // 3 is odd: plus 1
      {8, kZoom2DExtremeOut, 4},   // 4 is even
      {30, kZoom2DNormal, 3},      // 2, plus 1
      {30, kZoom3DOut, 3},
      {48, kZoom3DNormal, 3},      // 2, plus 1
      {0, kZoom3DNormal, 1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(HexTextColumns(row.length, row.zoom), row.columns) << row.length << " characters, zoom " << row.zoom;
  }
}

TEST(MapTextLayoutTest, LabelFontsBySizeAndZoom) {
  // No font is an empty optional, not 0, because 0 is a real font: the numbers use it at this same
  // zoom.
  EXPECT_EQ(LabelFontIndex(kZoom2DExtremeOut, 0), std::nullopt);  // the smallest labels are left out
  EXPECT_EQ(LabelFontIndex(kZoom2DExtremeOut, 3), 2);
  EXPECT_EQ(LabelFontIndex(kZoom2DOut, 0), 1);
  EXPECT_EQ(LabelFontIndex(kZoom3DNormal, 4), 5);
  // A size from a map file outside 0 to 4 takes the nearest font instead of none.
  EXPECT_EQ(LabelFontIndex(kZoom2DOut, 99), 5);
  EXPECT_EQ(LabelFontIndex(kZoom2DOut, -3), 1);
  EXPECT_EQ(NumberFontIndex(kZoom2DExtremeOut), 0);
  EXPECT_EQ(NumberFontIndex(kZoom2DOut), 1);
  EXPECT_EQ(NumberFontIndex(kZoom2DNormal), 2);
  EXPECT_EQ(NumberFontIndex(kZoom3DOut), 2);
  EXPECT_EQ(NumberFontIndex(kZoom3DNormal), 3);
}

TEST(MapTextLayoutTest, LabelTextAndBoxByAlignment) {
  EXPECT_EQ(LabelText(LabelAlignmentOf(0), "Ashby"), "+ Ashby");
  EXPECT_EQ(LabelText(LabelAlignmentOf(1), "Ashby"), "Ashby");
  EXPECT_EQ(LabelText(LabelAlignmentOf(2), "Ashby"), "Ashby +");
  // An alignment number without a form of its own, here 7, falls back to the left one.
  EXPECT_EQ(LabelText(LabelAlignmentOf(7), "Ashby"), "+ Ashby");
  // A 40 x 12 text anchored at (100, 50).
  EXPECT_EQ(LabelBox(LabelAlignment::Left, 100, 50, 40, 12), (MapRect{95, 38, 145, 56}));
  // All three boxes are 50 x 18, the text plus 10 across and 6 down, and only x shifts: from 5
  // before the anchor, 25 to either side of it, or up to 5 past it.
  EXPECT_EQ(LabelBox(LabelAlignment::Centre, 100, 50, 40, 12), (MapRect{75, 38, 125, 56}));
  EXPECT_EQ(LabelBox(LabelAlignment::Right, 100, 50, 40, 12), (MapRect{55, 38, 105, 56}));
  // ASSERT ends the test here if there is no colour, since the next line dereferences the
  // optional.
  ASSERT_TRUE(LabelColourOf(2).has_value());
  EXPECT_EQ(LabelColourOf(2)->green, 102);
  EXPECT_FALSE(LabelColourOf(3).has_value());
}

TEST(MapTextLayoutTest, CompassStandsByTheTopLeftOfTheView) {
  // The compass column is the view's plus 1, and the parity that counts is that of the result:
  // view column 4 gives 5, which is odd, so row 5 becomes 6.
  EXPECT_EQ(LabelsCompassHex(0, 0), HexCoor(1, 1));   // odd column: one row down
  EXPECT_EQ(LabelsCompassHex(1, 0), HexCoor(2, 1));   // even column at row 0 moves to row 1
  EXPECT_EQ(LabelsCompassHex(3, 5), HexCoor(4, 5));
  EXPECT_EQ(LabelsCompassHex(4, 5), HexCoor(5, 6));
}

TEST(MapTextLayoutTest, NumberAndHexTextColours) {
  EXPECT_TRUE(NumbersDarkOnLight(1));
  EXPECT_TRUE(NumbersDarkOnLight(2));
  EXPECT_FALSE(NumbersDarkOnLight(0));
  EXPECT_FALSE(NumbersDarkOnLight(3));
  EXPECT_EQ(HexTextColour("2 hexes B").red, 255);
  EXPECT_EQ(HexTextColour("2 hexes B").green, 0);
  EXPECT_EQ(HexTextColour("12 D").blue, 0);
  EXPECT_EQ(HexTextColour("12 D").green, 255);
  // An empty text must still give a colour, so the choice can't depend on a letter being there.
  EXPECT_EQ(HexTextColour("").blue, 255);
}

}  // namespace
