#pragma once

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
  bool operator==(const MapRect&) const = default;
};
