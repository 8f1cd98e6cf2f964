#pragma once

class Geometry;

// Whole hexes that fit in the window: the scroll page of the map view.
struct ScrollPage {
  int columns = 0;
  int rows = 0;
};

// Columns: client width / column pitch - 1; rows: client height / row pitch - 1, in 3D less
// the rows the raised top margin takes; each held between 0 and the map's size.
ScrollPage PageOf(const Geometry& geometry, int clientWidth, int clientHeight);

// A scroll position on one axis held in 0 ... range; a negative range holds it at 0.
int HeldInScrollRange(int position, int range);

// The scroll position that puts the hex in the middle of the page, held in the ranges.
struct ScrollPosition {
  int column = 0;
  int row = 0;

  bool operator==(const ScrollPosition&) const = default;
};
ScrollPosition CentredScrollPosition(const ScrollPage& page, int x, int y, int columnRange, int rowRange);
