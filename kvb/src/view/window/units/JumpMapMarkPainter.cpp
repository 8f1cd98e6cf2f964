/*
 * Draws the marks in list order, later ones over earlier ones, and the ellipse, if there is one,
 * on top.
 */
#include "kvb/src/view/window/units/JumpMapMarkPainter.h"

#include <wx/dc.h>

#include "kvb/src/view/units/JumpMapMarks.h"
#include "kvb/src/view/window/WxColour.h"

void PaintJumpMapMarks(wxDC& dc, const JumpMapMarks& marks) {
  // These changers are here for their destructors, which give back the caller's pen and brush; the
  // loop sets its own tools for each mark.
  const wxDCPenChanger pen(dc, *wxBLACK_PEN);
  const wxDCBrushChanger brush(dc, *wxTRANSPARENT_BRUSH);
  for (const JumpMapMark& mark : marks.marks) {
    dc.SetBrush(wxBrush(ToWxColour(mark.colour)));
    dc.SetPen(mark.outlined ? *wxBLACK_PEN : *wxTRANSPARENT_PEN);
    dc.DrawRectangle(mark.box.left, mark.box.top, mark.box.Width(), mark.box.Height());
  }
  if (!marks.organizationEllipse) return;
  const MapRect& box = *marks.organizationEllipse;
  dc.SetPen(wxPen(*wxBLACK, 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawEllipse(box.left, box.top, box.Width(), box.Height());
}
