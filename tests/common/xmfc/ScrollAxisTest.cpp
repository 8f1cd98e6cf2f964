/*
 * Checks the arithmetic of one scroll direction without any window. An axis gets its cell size,
 * range and client size, then a position in cells. Requests are turned into target positions, and
 * moves return the pixel shift of the picture, or no value when the position stays put.
 */
#include "common/xmfc/ScrollAxis.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The scale goes in first so that the range is known when the position is set.
ScrollAxis AxisAt(int position, int lineSize, int range, int clientPixels) {
  ScrollAxis axis;
  axis.SetScale(lineSize, range, clientPixels);
  axis.SetPosition(position);
  return axis;
}

TEST(ScrollAxisTest, RequestsGiveTheirPositions) {
  // 65 pixels hold three whole cells of 20, and the remainder is dropped, so a page step from 5
  // leads to 2 or 8.
  const ScrollAxis axis = AxisAt(5, 20, 10, 65);  // a page of three cells
  ASSERT_EQ(axis.Page(), 3);
  struct Case {
    ScrollRequest request;
    bool tracking;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {ScrollRequest::LineBack, true, 4},      {ScrollRequest::LineForward, true, 6},
      {ScrollRequest::PageBack, true, 2},      {ScrollRequest::PageForward, true, 8},
      {ScrollRequest::ThumbPosition, false, 7}, {ScrollRequest::ThumbTrack, true, 7},
      {ScrollRequest::ThumbTrack, false, std::nullopt}, {ScrollRequest::First, true, 0},
      {ScrollRequest::Last, true, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(axis.Requested(c.request, 7, c.tracking), c.expected) << static_cast<int>(c.request);
  }
}

TEST(ScrollAxisTest, MovesAreClampedAndGiveThePictureShift) {
  ScrollAxis axis = AxisAt(5, 20, 10, 100);
  EXPECT_EQ(axis.MoveTo(6), -20);  // one cell on: the content moves back by one cell
  // 15 is held at 10, so the shift covers the four cells really moved from 6: 4 * -20 = -80.
  EXPECT_EQ(axis.MoveTo(15), -80);
  EXPECT_EQ(axis.Position(), 10);
  EXPECT_EQ(axis.MoveTo(10), std::nullopt);
  EXPECT_EQ(axis.MoveTo(-3), 200);
  EXPECT_EQ(axis.Position(), 0);
  EXPECT_EQ(axis.MoveTo(-1), std::nullopt);
}

TEST(ScrollAxisTest, NegativeRangeBecomesZeroAndPullsThePositionBack) {
  ScrollAxis axis = AxisAt(7, 20, 10, 100);
  axis.SetScale(20, -5, 100);
  EXPECT_EQ(axis.Range(), 0);
  EXPECT_EQ(axis.Position(), 0);
  EXPECT_EQ(axis.MoveTo(3), std::nullopt);  // nothing to scroll over
}

TEST(ScrollAxisTest, PageFollowsClientSizeAndSurvivesAZeroCell) {
  ScrollAxis axis;
  axis.SetScale(32, 50, 100);
  EXPECT_EQ(axis.Page(), 3);
  axis.SetScale(0, 50, 100);
  EXPECT_EQ(axis.Page(), 0);
}

}  // namespace
