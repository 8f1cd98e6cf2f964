/*
 * Works out where the map view scrolls and which zoom level it takes, as plain calculations that
 * keep no state. Scrolling treats columns and rows as separate axes and holds the nearest position
 * in its range last. Wheel turns become single zoom steps, and each step is checked against the
 * levels the art allows.
 */
#include "kvb/src/view/geometry/MapNavigation.h"

#include "kvb/src/view/geometry/ZoomLevel.h"

namespace {

// One axis of NearestScrollPosition: keeps the coordinate within the middle half of the page.
int NearestOnAxis(int position, int page, int coordinate, int range) {
  if (coordinate < position + page / 4) {
    // With a page of 20 at position 10, coordinate 12 lies before 15, so the position becomes 7
    // and the hex sits a quarter in.
    position = coordinate - page / 4;
  } else if (position + 3 * page / 4 < coordinate) {
    position = coordinate - 3 * page / 4;
  }
  // Holding comes last, so near a map edge the hex may stay outside the middle half.
  return HeldInScrollRange(position, range);
}

// Appends the single steps along one axis from `from` to `to`.
template <typename Place>
void StepAxis(int from, int to, std::vector<ScrollPosition>& steps, Place place) {
  const int step = from < to ? 1 : -1;
  for (int at = from; at != to;) {
    at += step;
    steps.push_back(place(at));
  }
}

}  // namespace

ScrollPosition NearestScrollPosition(ScrollPosition present, const ScrollPage& page, int x, int y, int columnRange,
                                     int rowRange) {
  return {NearestOnAxis(present.column, page.columns, x, columnRange),
          NearestOnAxis(present.row, page.rows, y, rowRange)};
}

std::vector<ScrollPosition> SmoothScrollSteps(ScrollPosition from, ScrollPosition to) {
  std::vector<ScrollPosition> steps;
  StepAxis(from.column, to.column, steps, [&](int column) { return ScrollPosition{column, from.row}; });
  // The columns are done by now, so each row step keeps the target column.
  StepAxis(from.row, to.row, steps, [&](int row) { return ScrollPosition{to.column, row}; });
  return steps;
}

HexCoor ZoomAnchorHex(bool keepViewCentre, ScrollPosition present, const ScrollPage& page, HexCoor currentHex) {
  if (!keepViewCentre) return currentHex;
  return {page.columns / 2 + present.column, page.rows / 2 + present.row};
}

bool IsZoomAvailable(int level, bool has3DArt) {
  return level >= kZoom2DExtremeOut && level <= kZoom3DNormal && (has3DArt || !Is3DZoom(level));
}

int SteppedZoomLevel(int level, int step, bool has3DArt) {
  const int next = level + step;
  // The starting level is checked too: one outside the range stays put even if the step would land
  // inside it.
  if (level < kZoom2DExtremeOut || level > kZoom3DNormal || !IsZoomAvailable(next, has3DArt)) return level;
  return next;
}

int WheelZoomLevel(int level, int wheelDelta, bool wheelOn, bool has3DArt) {
  if (!wheelOn || wheelDelta == 0) return level;
  return SteppedZoomLevel(level, wheelDelta > 0 ? 1 : -1, has3DArt);
}
