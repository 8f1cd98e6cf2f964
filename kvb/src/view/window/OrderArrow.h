#pragma once

#include <wx/pen.h>

class wxDC;

// Draws the computer opponent's order arrows: a hollow arrow outline (or a dot for an
// arrow of no length) with the pen it was made with, lying flat on the map in the raised
// zooms.
class OrderArrow {
public:
  OrderArrow(wxDC& dc, const wxPen& pen, bool raised);

  void Draw(int x1, int y1, int x2, int y2, int width);

private:
  wxDC& dc_;
  wxPen pen_;
  bool raised_;
};
