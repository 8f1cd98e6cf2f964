/*
 * Builds the arrow lying along the x axis, then turns each corner toward the end point and moves
 * it to the start. Raised arrows are computed with depth doubled and halved again at the end, so
 * the head keeps its proportions on the flattened map.
 */
#include "kvb/src/view/geometry/OrderArrowShape.h"

#include <cmath>

OrderArrowShape OrderArrowOutline(int x1, int y1, int x2, int y2, int w, bool raised) {
  OrderArrowShape shape;
  const double dx = x2 - x1;
  const double dy = (y2 - y1) * (raised ? 2.0 : 1.0);
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) {
    // For w = 8 the radius is 6, and the raised depth 3.
    const int r = 3 * w / 4;
    const int depth = raised ? r / 2 : r;
    shape.isDot = true;
    shape.dot = {x1 - r, y1 - depth, x1 + r, y1 + depth};
    return shape;
  }
  const double ux = dx / length;
  const double uy = dy / length;
  // Along the arrow and across it, before the turn toward (x2, y2).
  const double half = w / 2;
  const double neck = length - w;
  const double outline[][2] = {{0, half}, {neck, half}, {neck, static_cast<double>(w)}, {length, 0},
                               {neck, -static_cast<double>(w)}, {neck, -half}, {0, -half}, {0, 0}};
  shape.points.push_back({x1, y1});
  for (const auto& [along, across] : outline) {
    const double rx = along * ux - across * uy;
    double ry = along * uy + across * ux;
    if (raised) ry /= 2;
    shape.points.push_back({x1 + static_cast<int>(rx), y1 + static_cast<int>(ry)});
  }
  return shape;
}
