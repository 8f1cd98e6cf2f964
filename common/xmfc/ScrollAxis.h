#pragma once

#include <optional>

// What a scroll bar asks for on one axis.
enum class ScrollRequest {
  LineBack,       // one cell left or up
  LineForward,    // one cell right or down
  PageBack,       // one page left or up
  PageForward,    // one page right or down
  ThumbPosition,  // the scroll box was dropped at a position
  ThumbTrack,     // the scroll box is being dragged
  First,          // to position 0
  Last,           // to the range
};

// One axis of a scrolling grid of equal cells: the position in cells, the cell size in
// pixels, the largest position (the range) and the number of cells in the client area
// (the page). Positions run from 0 to the range.
class ScrollAxis {
public:
  int Position() const { return position_; }
  int LineSize() const { return lineSize_; }
  int Range() const { return range_; }
  int Page() const { return page_; }

  // Stores the cell size and the range (a negative range becomes 0; a position beyond it
  // is lowered to it) and computes the page for the client size.
  void SetScale(int lineSize, int range, int clientPixels);

  // Sets the position, held between 0 and the range.
  void SetPosition(int position);

  // The position the request asks for, before clamping; none when the request is ignored
  // (a drag of the scroll box while the view does not follow it).
  std::optional<int> Requested(ScrollRequest request, int thumbPosition, bool thumbTracking) const;

  // Moves to the position (0 when it or the range is 0 or less, the range when it is at
  // least the range) and returns how far the picture moves in pixels, positive when the
  // content moves right or down; none when the position does not change.
  std::optional<int> MoveTo(int position);

private:
  int position_ = 0;
  int lineSize_ = 1;
  int range_ = 0;
  int page_ = 0;
};
