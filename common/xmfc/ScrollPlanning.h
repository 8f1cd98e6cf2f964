#pragma once

#include <optional>

#include "common/xmfc/ScrollAxis.h"

// How a scroller goes to a new place.
enum class ScrollMove {
  LineLeft,
  LineRight,
  LineUp,
  LineDown,
  HorizontalThumb,  // a horizontal move of more than one cell
  VerticalThumb,    // a vertical move (or none at all)
  BothAxes,         // both positions change: the whole view is redrawn
};

// The move that brings the view to (column, row), both first lowered to their ranges,
// and that target. A one-cell step on one axis scrolls by a line, so that only the
// uncovered strip is redrawn; a step on both axes redraws the whole view.
struct ScrollToPlan {
  ScrollMove move;
  int column;
  int row;
};
ScrollToPlan PlanScrollTo(const ScrollAxis& columns, const ScrollAxis& rows, int column, int row);

// The one edge auto-scroll step for the cursor at (x, y) on a screen of the given size:
// left when the cursor touches the left edge, else up, right, down in that order;
// none away from the edges.
std::optional<ScrollMove> EdgeScrollStep(int x, int y, int screenWidth, int screenHeight);
