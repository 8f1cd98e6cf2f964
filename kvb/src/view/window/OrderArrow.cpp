/*
 * Draws an arrow outline or a dot from the geometry OrderArrowOutline returns, with a transparent
 * brush that the constructor sets once and leaves on the context.
 */
#include "kvb/src/view/window/OrderArrow.h"

#include <vector>

#include <wx/dc.h>

#include "kvb/src/view/geometry/OrderArrowShape.h"

OrderArrow::OrderArrow(wxDC& dc, const wxPen& pen, bool raised) : dc_(dc), pen_(pen), raised_(raised) {
  dc_.SetBrush(*wxTRANSPARENT_BRUSH);
}

void OrderArrow::Draw(int x1, int y1, int x2, int y2, int width) {
  // The context's own pen is put back at the end, so later strokes do not take on the arrow's.
  const wxPen previous = dc_.GetPen();
  dc_.SetPen(pen_);
  const OrderArrowShape shape = OrderArrowOutline(x1, y1, x2, y2, width, raised_);
  if (shape.isDot) {
    dc_.DrawEllipse(shape.dot.left, shape.dot.top, shape.dot.Width(), shape.dot.Height());
  } else {
    std::vector<wxPoint> points;
    points.reserve(shape.points.size());
    for (const MapPoint& point : shape.points) points.emplace_back(point.x, point.y);
    dc_.DrawLines(static_cast<int>(points.size()), points.data());
  }
  dc_.SetPen(previous);
}
