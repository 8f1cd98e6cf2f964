/*
 * Checks the choice of scroll move without a window. PlanScrollTo compares a target cell with the
 * current column and row and picks a one-line step, a jump on one axis or a move of both.
 * EdgeScrollStep maps a mouse position on a screen of given size to a one-line step, or to none.
 */
#include "common/xmfc/ScrollPlanning.h"

#include <gtest/gtest.h>

namespace {

ScrollAxis AxisAt(int position, int range) {
  ScrollAxis axis;
  axis.SetScale(10, range, 100);
  axis.SetPosition(position);
  return axis;
}

TEST(ScrollPlanningTest, ScrollToChoosesTheCheapestMove) {
  const ScrollAxis columns = AxisAt(5, 10);
  const ScrollAxis rows = AxisAt(5, 8);
  struct Case {
    int column, row;
    ScrollMove move;
    int plannedColumn, plannedRow;
  };
  // The view starts at column 5, row 5. A neighbour on one axis is a line step, and a longer way
  // is a thumb move. A target equal to the current cell also comes out as VerticalThumb.
  const Case cases[] = {
      {5, 6, ScrollMove::LineDown, 5, 6},
      {5, 4, ScrollMove::LineUp, 5, 4},
      {6, 5, ScrollMove::LineRight, 6, 5},
      {4, 5, ScrollMove::LineLeft, 4, 5},
      {6, 6, ScrollMove::BothAxes, 6, 6},  // a diagonal step redraws everything, not two strips
      {5, 1, ScrollMove::VerticalThumb, 5, 1},
      {5, 5, ScrollMove::VerticalThumb, 5, 5},
      {9, 5, ScrollMove::HorizontalThumb, 9, 5},
      {15, 5, ScrollMove::HorizontalThumb, 10, 5},  // lowered to the range first
      {5, 30, ScrollMove::VerticalThumb, 5, 8},
  };
  for (const Case& c : cases) {
    const ScrollToPlan plan = PlanScrollTo(columns, rows, c.column, c.row);
    EXPECT_EQ(plan.move, c.move) << c.column << "," << c.row;
    EXPECT_EQ(plan.column, c.plannedColumn) << c.column << "," << c.row;
    EXPECT_EQ(plan.row, c.plannedRow) << c.column << "," << c.row;
  }
}

TEST(ScrollPlanningTest, ScrollToAtTheRangeEdgeDoesNotStepBeyondIt) {
  // Row 9 looks one line below row 8, but the range ends at 8, so limiting comes before the
  // comparison and no LineDown results.
  const ScrollToPlan plan = PlanScrollTo(AxisAt(3, 10), AxisAt(8, 8), 3, 9);
  EXPECT_EQ(plan.move, ScrollMove::VerticalThumb);  // lowered to row 8, where the view already is
  EXPECT_EQ(plan.row, 8);
}

TEST(ScrollPlanningTest, EdgeStepsTakeLeftThenUpThenRightThenDown) {
  struct Case {
    int x, y;
    std::optional<ScrollMove> step;
  };
  const Case cases[] = {
      {0, 0, ScrollMove::LineLeft},  // the corner scrolls left, never up
      {-4, 500, ScrollMove::LineLeft},
      {700, 0, ScrollMove::LineUp},
      {1599, 0, ScrollMove::LineUp},
      {1599, 500, ScrollMove::LineRight},
      {1598, 500, std::nullopt},
      {700, 999, ScrollMove::LineDown},
      {700, 998, std::nullopt},
      {1, 1, std::nullopt},
  };
  // Only the outermost pixels count: with a width of 1600, x = 1599 scrolls right and 1598 does
  // not.
  for (const Case& c : cases) EXPECT_EQ(EdgeScrollStep(c.x, c.y, 1600, 1000), c.step) << c.x << "," << c.y;
}

}  // namespace
