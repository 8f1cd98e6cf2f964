#pragma once

#include <optional>

#include "kvb/kvb/toolbar/ToolBarSets.h"

// Where the toolbar's rows break when the frame's client area is cx pixels wide.

// What the static bar's breaks depend on besides the width: whether the frame is
// maximized and the width of the primary screen.
struct ToolBarPlacement {
  bool maximized = true;
  int screenWidth = 0;
};

struct ToolBarWrapRules {
  ToolBarKind kind = ToolBarKind::Blank;
  int type = 0;
  int buttonWidth = 0;
  ToolBarPlacement placement;
};

// An entry's place in its row as the bar lays it out: left edge and right edge (exclusive).
struct EntrySpan {
  int left = 0;
  int right = 0;
};

// The width every separator takes while the bar is wrapped; none leaves it as it is.
std::optional<int> WrapSeparatorWidth(const ToolBarWrapRules& rules);

// Whether a new row starts after the entry at index, given its span with the breaks before it.
bool BreaksAfter(const ToolBarWrapRules& rules, int index, bool separator, EntrySpan span, int cx);

// A bar whose rows can be broken; it lays itself out again after every change.
class WrappableBar {
public:
  virtual ~WrappableBar() = default;
  virtual int EntryCount() const = 0;
  virtual bool IsSeparator(int index) const = 0;
  virtual EntrySpan Span(int index) const = 0;
  virtual void SetSeparatorWidth(int width) = 0;
  virtual void SetWrapAfter(int index, bool wrap) = 0;
};

// Clears every break, then decides entry after entry, each with the breaks before it in place.
void WrapToolBar(WrappableBar& bar, const ToolBarWrapRules& rules, int cx);
