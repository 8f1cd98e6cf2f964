#pragma once

#include <vector>

#include "kvb/src/view/geometry/MapPoint.h"

// The outline of an order arrow from (x1, y1) to (x2, y2), w pixels wide with a head w
// long; in the raised (3D) zooms the arrow lies flat on the map, so its depth is halved.
// An arrow of no length is a dot 3w/4 across (half as deep when raised).
struct OrderArrowShape {
  bool isDot = false;
  MapRect dot;                  // the dot's ellipse box
  std::vector<MapPoint> points;  // the closed outline, starting and ending at (x1, y1)
};

OrderArrowShape OrderArrowOutline(int x1, int y1, int x2, int y2, int w, bool raised);
