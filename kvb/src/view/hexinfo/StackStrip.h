#pragma once

#include <optional>
#include <vector>

// The row (or column) of unit boxes after the panel's hex box: which boxes fit, where each
// stands, whether the scroll arrows are needed, and which box a point falls in. Lengths and
// offsets run along the layout's axis: heights in the vertical layout, widths in the
// horizontal one.
struct StackStripInput {
  int start = 0;               // where the first box may stand (the hex box's far edge)
  int clientLength = 0;        // the panel's client height or width
  std::vector<int> boxLengths;  // one per unit of the stack, in stack order
  int firstShown = 0;          // the scrolled-to stack position
  int arrowLength = 0;         // what the scroll arrows take when they may be needed
};

struct StripBox {
  int position = 0;  // 0-based stack position
  int offset = 0;    // from the client area's edge
  int length = 0;
};

struct StackStrip {
  std::vector<StripBox> boxes;
  int firstShown = 0;      // back to 0 when every box fits or none is drawn
  bool moreUnits = false;  // a unit after the last drawn box remains
  bool arrowsShown = false;
  int end = 0;             // where the last box ends (before the arrows)
};

StackStrip LayOutStackStrip(const StackStripInput& input);

// The stack position of the box under the point; none past the last box or before the first.
std::optional<int> StackPositionAt(const StackStrip& strip, int coordinate);
