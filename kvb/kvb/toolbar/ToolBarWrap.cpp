/*
 * Decides after which toolbar entries a new row starts and sets those breaks through the
 * WrappableBar interface. WrapToolBar clears the old breaks and sets the separator width before it
 * measures anything, then asks BreaksAfter about one entry after another. This order matters,
 * because a break moves the entries behind it and so changes the spans still to be read.
 */
#include "kvb/kvb/toolbar/ToolBarWrap.h"

#include <algorithm>

namespace {

// The static bar keeps room for five more buttons, each with its 2-pixel gap.
constexpr int kReservedButtons = 5;
constexpr int kButtonGap = 2;

bool IsOneOf(int index, std::initializer_list<int> indexes) {
  return std::find(indexes.begin(), indexes.end(), index) != indexes.end();
}

// A further button as wide as this entry would not fit after it.
bool NextButtonWouldNotFit(int index, EntrySpan span, int cx, int slack) {
  // Twice the right edge less the left is where an equally wide neighbour would end. A span of 100
  // to 124 with slack 2 gives 148 + 2 = 150, so a cx of 150 breaks and 151 does not.
  return index > 0 && 2 * span.right - span.left + slack >= cx;
}

// The maximized static bar breaks at fixed places chosen for common screen widths.
bool MaximizedStaticBreak(const ToolBarWrapRules& rules, int index, EntrySpan span, int cx) {
  // These indexes count only where a separator stands, since BreaksAfter has already turned away
  // other entries.
  const int w = rules.placement.screenWidth;
  if (rules.type == kTypeSmall) {
    if (w < 1024) return IsOneOf(index, {29, 59});
    if (w < 1920) return index == 41;
    return false;
  }
  if (w < 1024) return NextButtonWouldNotFit(index, span, cx, 10);
  if (w < 1366) return IsOneOf(index, {23, 47, 71});
  if (w < 1680) return IsOneOf(index, {29, 59});
  return index == 41;
}

}  // namespace

std::optional<int> WrapSeparatorWidth(const ToolBarWrapRules& rules) {
  switch (rules.kind) {
    case ToolBarKind::Blank: return std::nullopt;
    case ToolBarKind::Drawn: return 2;
    case ToolBarKind::Static: return rules.type == kTypeSmall ? 1 : 2;
  }
  return std::nullopt;
}

bool BreaksAfter(const ToolBarWrapRules& rules, int index, bool separator, EntrySpan span, int cx) {
  switch (rules.kind) {
    case ToolBarKind::Blank: return false;
    case ToolBarKind::Drawn: return index == kDrawnHeadLastEntry || NextButtonWouldNotFit(index, span, cx, 2);
    case ToolBarKind::Static:
      if (!separator) return false;
      if (!rules.placement.maximized) {
        // With 23-pixel buttons the reserve is 5 * (23 + 2) = 125, so a separator ending at 900
        // breaks for a cx up to 1025.
        return index > 0 && span.right + kReservedButtons * (rules.buttonWidth + kButtonGap) >= cx;
      }
      return MaximizedStaticBreak(rules, index, span, cx);
  }
  return false;
}

void WrapToolBar(WrappableBar& bar, const ToolBarWrapRules& rules, int cx) {
  for (int i = 0; i < bar.EntryCount(); ++i) bar.SetWrapAfter(i, false);
  if (const std::optional<int> width = WrapSeparatorWidth(rules)) bar.SetSeparatorWidth(*width);
  for (int i = 0; i < bar.EntryCount(); ++i) {
    bar.SetWrapAfter(i, BreaksAfter(rules, i, bar.IsSeparator(i), bar.Span(i), cx));
  }
}
