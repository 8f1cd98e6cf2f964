/*
 * Sizes a borderless black dialog to the display its parent is on, or its own without a parent.
 */
#include "common/xmfc/XCCurtain.h"

#include <wx/display.h>

XCCurtain::XCCurtain(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE) {
  SetBackgroundColour(*wxBLACK);
  SetSize(wxDisplay(parent ? parent : static_cast<wxWindow*>(this)).GetGeometry());
  Maximize();
}
