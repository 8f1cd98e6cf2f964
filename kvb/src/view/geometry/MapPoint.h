#pragma once

#include <algorithm>

// A position in map pixels: (0, 0) is the top-left corner of the whole map picture.
struct MapPoint {
  int x = 0;
  int y = 0;

  bool operator==(const MapPoint&) const = default;
};

// A rectangle in map pixels, right and bottom exclusive.
struct MapRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // The part of this rectangle inside the other; empty (no width or height) when none is.
  MapRect Intersected(const MapRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  bool operator==(const MapRect&) const = default;
};
