#pragma once

#include <vector>

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/view/geometry/MapPoint.h"

// How the counters of one hex's stack lie: which unit is on top, and the counter
// backgrounds drawn under it, each a little down-left of the one after.

// The rectangle moved by (dx, dy).
MapRect MovedRect(const MapRect& rect, int dx, int dy);

// The first of the four symbol cells of a nation: plain counter, the two highlight tints and
// the mark of unidentified units.
inline int NationCell(int nation) { return 4 * nation + 12; }
inline constexpr int kUnidentifiedStep = 3;

// The background of a unit's counter: the nation's plain counter, or the tint of the overlay
// mark (1 or 2); the alternative highlight swaps the two tints.
int CounterBackgroundCell(int nation, int overlayMark, bool alternativeHighlight);

// The counter shown on top of a stack: with leaders on top the highest-ranking leader (a
// commander ranks by the level of the organisation he commands, any other leader after
// them; the earlier on ties), else the first unit that is not a leader; the other of the two
// when there is none of the preferred kind; null for an empty stack.
const LinkedList<MapUnit>::Node* TopUnit(const LinkedList<MapUnit>& stack, bool leadersOnTop);

// One counter background of the underlay: the unit whose background it is, and where.
struct UnderlayCounter {
  const MapUnit* unit = nullptr;
  MapRect square;

  bool operator==(const UnderlayCounter&) const = default;
};

struct StackUnderlay {
  std::vector<UnderlayCounter> backgrounds;  // in drawing order
  MapRect top;  // where the top counter goes
};

// The backgrounds of the last four units of the stack (leaders aside), from the last up:
// the first starts as many pixels down-left as there are units beyond the first (at most
// three), each next one steps up-right by the zoom's step (1, 2 or 4). With `withLeader`
// and room left, the last leader of the stack adds its background too. The top counter
// lies on the last background.
StackUnderlay StackUnderlayOf(const LinkedList<MapUnit>& stack, const MapRect& square, int zoom, bool withLeader);
