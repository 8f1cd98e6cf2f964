#pragma once

#include <wx/dialog.h>

// A black window over the whole screen that hides the desktop while the intro video and
// the splash screen play. Shown modeless; its owner destroys it.
class XCCurtain : public wxDialog {
public:
  explicit XCCurtain(wxWindow* parent);
};
