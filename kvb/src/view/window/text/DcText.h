#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

class wxDC;
class wxString;

// Puts back the device context's font, text colour and background mode when it goes.
class DcTextScope {
public:
  explicit DcTextScope(wxDC& dc);
  ~DcTextScope();
  DcTextScope(const DcTextScope&) = delete;
  DcTextScope& operator=(const DcTextScope&) = delete;

private:
  wxDC& dc_;
  wxFont font_;
  wxColour text_;
  int mode_;
};

// The top-left corner at which text drawn from its top-left has its baseline at y and
// starts at x.
wxPoint BaselineOrigin(wxDC& dc, const wxString& text, int x, int y);

// Writes the text with its baseline centred on (x, y), first in the outline colour at the
// four diagonal one-pixel offsets, then in the text colour.
void DrawOutlinedText(wxDC& dc, const wxString& text, int x, int y, const wxColour& outline, const wxColour& colour);
