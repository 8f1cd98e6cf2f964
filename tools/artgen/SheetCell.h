#pragma once

// One cell of a sheet in sheet pixels: where it lies, its column and row, and its number
// counted row by row.
struct Cell {
  double left, top, width, height;
  int column, row, index;
  double CentreX() const { return left + width / 2; }
  double CentreY() const { return top + height / 2; }
};
