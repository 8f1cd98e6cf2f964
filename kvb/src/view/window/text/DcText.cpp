/*
 * Keeps a context's text settings across a drawing, and turns baseline positions into the top-left
 * corners that wxDC draws text from.
 */
#include "kvb/src/view/window/text/DcText.h"

#include <utility>

#include <wx/dc.h>

DcTextScope::DcTextScope(wxDC& dc)
    : dc_(dc), font_(dc.GetFont()), text_(dc.GetTextForeground()), mode_(dc.GetBackgroundMode()) {}

DcTextScope::~DcTextScope() {
  dc_.SetFont(font_);
  dc_.SetTextForeground(text_);
  dc_.SetBackgroundMode(mode_);
}

// With a height of 16, a descent of 4 and y at 100, the text's top is at 88.
wxPoint BaselineOrigin(wxDC& dc, const wxString& text, int x, int y) {
  wxCoord width = 0;
  wxCoord height = 0;
  wxCoord descent = 0;
  dc.GetTextExtent(text, &width, &height, &descent);
  return {x, y - (height - descent)};
}

// Needs the font and a transparent background mode set beforehand, or each copy would paint over
// the last. The text colour stays changed, so callers hold a DcTextScope.
void DrawOutlinedText(wxDC& dc, const wxString& text, int x, int y, const wxColour& outline, const wxColour& colour) {
  const int left = x - dc.GetTextExtent(text).x / 2;
  const wxPoint origin = BaselineOrigin(dc, text, left, y);
  dc.SetTextForeground(outline);
  for (const auto& [dx, dy] : {std::pair{1, 1}, std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}}) {
    dc.DrawText(text, origin.x + dx, origin.y + dy);
  }
  dc.SetTextForeground(colour);
  dc.DrawText(text, origin);
}
