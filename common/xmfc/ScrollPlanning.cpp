/*
 * Compares cell positions to choose how a scroller moves, either towards a target or away from a
 * cursor at the screen's edge. Both functions only read their arguments and keep no state, so the
 * caller carries out the move.
 */
#include "common/xmfc/ScrollPlanning.h"

#include <algorithm>

ScrollToPlan PlanScrollTo(const ScrollAxis& columns, const ScrollAxis& rows, int column, int row) {
  column = std::min(column, columns.Range());
  row = std::min(row, rows.Range());
  const int stepX = column - columns.Position();
  const int stepY = row - rows.Position();
  ScrollMove move = ScrollMove::HorizontalThumb;
  // From (5, 5), a target of (5, 6) gives steps 0 and 1, so LineDown; (6, 6) gives 1 and 1, so
  // BothAxes.
  if (stepX == 0 && stepY == 1) {
    move = ScrollMove::LineDown;
  } else if (stepX == 0 && stepY == -1) {
    move = ScrollMove::LineUp;
  } else if (stepY == 0 && stepX == 1) {
    move = ScrollMove::LineRight;
  } else if (stepY == 0 && stepX == -1) {
    move = ScrollMove::LineLeft;
  } else if (stepX == 0) {
    move = ScrollMove::VerticalThumb;
  } else if (stepY != 0) {
    move = ScrollMove::BothAxes;
  }
  return {move, column, row};
}

std::optional<ScrollMove> EdgeScrollStep(int x, int y, int screenWidth, int screenHeight) {
  if (x < 1) return ScrollMove::LineLeft;
  if (y < 1) return ScrollMove::LineUp;
  if (x >= screenWidth - 1) return ScrollMove::LineRight;
  if (y >= screenHeight - 1) return ScrollMove::LineDown;
  return std::nullopt;
}
