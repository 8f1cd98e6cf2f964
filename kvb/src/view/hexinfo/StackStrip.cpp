/*
 * Places the boxes one after another from the start and stops at the first that does not fit.
 */
#include "kvb/src/view/hexinfo/StackStrip.h"

#include <numeric>

StackStrip LayOutStackStrip(const StackStripInput& input) {
  StackStrip strip;
  strip.firstShown = input.firstShown;
  const int total = std::accumulate(input.boxLengths.begin(), input.boxLengths.end(), 0);
  int allowance = input.arrowLength;
  // Room for arrows is kept only when the whole stack does not fit. Start 120, three boxes of 192
  // and client length 600 with arrows of 24 draw two boxes, at 120 and 312, and end at 504.
  if (input.start + total <= input.clientLength) {
    allowance = 0;
    strip.firstShown = 0;
  }
  int cursor = input.start;
  bool stopped = false;
  for (int p = 0; p < static_cast<int>(input.boxLengths.size()); ++p) {
    const int length = input.boxLengths[p];
    if (cursor + length + allowance > input.clientLength) {
      stopped = true;
      break;
    }
    if (p < strip.firstShown) continue;
    strip.boxes.push_back({p, cursor, length});
    cursor += length;
  }
  strip.end = cursor;
  strip.moreUnits = stopped;
  // With no box drawn the arrows stay off, even if moreUnits is set.
  if (strip.boxes.empty()) {
    strip.firstShown = 0;
    return strip;
  }
  strip.arrowsShown = strip.firstShown != 0 || strip.moreUnits;
  return strip;
}

std::optional<int> StackPositionAt(const StackStrip& strip, int coordinate) {
  for (const StripBox& box : strip.boxes) {
    if (coordinate >= box.offset && coordinate < box.offset + box.length) return box.position;
  }
  return std::nullopt;
}
