#include "common/xmfc/KeyboardOnShow.h"

namespace {

// The OK button; else a control that takes the focus; else an empty window made for it,
// at the top left corner and of no size, so that clicks still reach the dialog.
wxWindow& KeyboardHolder(wxDialog& dialog) {
  if (wxWindow* ok = dialog.FindWindow(wxID_OK)) return *ok;
  for (wxWindow* child : dialog.GetChildren()) {
    if (child->AcceptsFocus()) return *child;
  }
  return *new wxWindow(&dialog, wxID_ANY, wxPoint(0, 0), wxSize(0, 0));
}

}  // namespace

void TakeKeyboardWhenShown(wxDialog& dialog) {
  dialog.Bind(wxEVT_SHOW, [&dialog](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown()) return;
    dialog.CallAfter([&dialog] {
      // Raising shows a hidden window again: a box that closed before this ran stays closed.
      if (!dialog.IsShown()) return;
      dialog.Raise();
      KeyboardHolder(dialog).SetFocus();
    });
  });
}
