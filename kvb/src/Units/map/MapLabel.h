#pragma once

#include <iosfwd>

#include "common/addons/CharString.h"

// A place name drawn on the map.
struct MapLabel {
  double x = -1;  // position in hex units (column, row), with fractions
  double y = -1;
  int style = 0;  // the font slot the map view draws it with
  int alignment = 0;  // 0 text right of the point, 1 centred on it, 2 text left of it
  int colour = 0;  // 0 black, 1 blue, 2 dark green
  CharString text;

  bool operator==(const MapLabel&) const = default;

  // One label line: x and y as decimal reals, style, alignment and colour as integers,
  // one separating character, and the rest of the line as the text (a trailing carriage
  // return dropped). A line that ends after the colour gives the empty text; the
  // separator is never taken from the next line.
  std::istream& Read(std::istream& in);
  // The same line, with the reals in their shortest exact form and a line end.
  std::ostream& Write(std::ostream& out) const;
};
