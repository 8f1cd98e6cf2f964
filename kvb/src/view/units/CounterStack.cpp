/*
 * Works out which counter of a stack lies on top and where the backgrounds beneath it go. TopUnit
 * walks the list forward from its head, while StackUnderlayOf walks it backward from the tail, so
 * that the units nearest the head are drawn last. Both return pointers into the stack's own nodes,
 * so their results must not be used after the stack changes or goes away.
 */
#include "kvb/src/view/units/CounterStack.h"

#include <algorithm>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/view/geometry/ZoomLevel.h"

namespace {

constexpr int kUnderlayLimit = 4;
// Worse than the rank 5 of a plain leader, so the first leader met replaces it.
constexpr int kNoRank = 6;

int UnderlayStep(int zoom) {
  if (zoom == kZoom2DNormal) return 4;
  return zoom == kZoom2DOut ? 2 : 1;
}

// A commander ranks by the level of his organisation (0 army ... 4 brigade); others rank 5.
int LeaderRank(const MapUnit& leader) {
  const Item* organization = leader.Organization();
  if (leader.IsCommander() && organization != nullptr) return static_cast<int>(organization->Kind());
  return 5;
}

}  // namespace

MapRect MovedRect(const MapRect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

int CounterBackgroundCell(int nation, int overlayMark, bool alternativeHighlight) {
  int tint = overlayMark == 1 || overlayMark == 2 ? overlayMark : 0;
  // 3 - tint turns 1 into 2 and 2 into 1. Nation 2 with mark 1 gives cell 20 + 1 = 21, or 22 with
  // the alternative highlight.
  if (alternativeHighlight && tint != 0) tint = 3 - tint;
  return NationCell(nation) + tint;
}

const LinkedList<MapUnit>::Node* TopUnit(const LinkedList<MapUnit>& stack, bool leadersOnTop) {
  const LinkedList<MapUnit>::Node* firstUnit = nullptr;
  const LinkedList<MapUnit>::Node* bestLeader = nullptr;
  int bestRank = kNoRank;
  for (const auto* node = stack.Head(); node != nullptr; node = node->next) {
    if (!node->value.IsLeader()) {
      if (firstUnit == nullptr) firstUnit = node;
      continue;
    }
    const int rank = LeaderRank(node->value);
    // The strict comparison keeps the earlier leader when ranks are equal.
    if (rank < bestRank) {
      bestRank = rank;
      bestLeader = node;
    }
  }
  if (leadersOnTop) return bestLeader != nullptr ? bestLeader : firstUnit;
  return firstUnit != nullptr ? firstUnit : bestLeader;
}

StackUnderlay StackUnderlayOf(const LinkedList<MapUnit>& stack, const MapRect& square, int zoom, bool withLeader) {
  int units = 0;
  for (const auto* node = stack.Head(); node != nullptr; node = node->next) units += node->value.IsLeader() ? 0 : 1;
  const int shift = std::min(units, kUnderlayLimit);
  const int step = UnderlayStep(zoom);
  StackUnderlay underlay;
  // Three units start at (-2, +2) from the square. With step 4 the next two lie at (+2, -2) and
  // (+6, -6), and the top counter also goes to (+6, -6).
  MapRect rect = MovedRect(square, 1 - shift, shift - 1);
  int count = 0;
  const MapUnit* lastLeader = nullptr;
  // The head's prev link is the tail: walk back until the head has been seen.
  const auto* head = stack.Head();
  for (const auto* node = head != nullptr ? head->prev : nullptr; node != nullptr; node = node == head ? nullptr : node->prev) {
    if (node->value.IsLeader()) {
      // The walk runs backward, so the first leader met is the last one in the stack.
      if (lastLeader == nullptr) lastLeader = &node->value;
      continue;
    }
    // The count goes on past the limit, but only the first four units met add a background. Four
    // or more units therefore leave no room for the leader below.
    if (count++ < kUnderlayLimit) {
      underlay.backgrounds.push_back({&node->value, rect});
      rect = MovedRect(rect, step, -step);
    }
  }
  if (count < kUnderlayLimit && withLeader && lastLeader != nullptr) {
    underlay.backgrounds.push_back({lastLeader, rect});
    rect = MovedRect(rect, step, -step);
  }
  // Each background moved the rectangle on one step; taking one back puts the top counter on the
  // last background.
  underlay.top = MovedRect(rect, -step, step);
  return underlay;
}
