#include "common/xmfc/KeyboardOnShow.h"

void TakeKeyboardWhenShown(wxDialog& dialog) {
  dialog.Bind(wxEVT_SHOW, [&dialog](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown()) return;
    dialog.CallAfter([&dialog] {
      // Raising shows a hidden window again: a box that closed before this ran stays closed.
      if (!dialog.IsShown()) return;
      dialog.Raise();
      if (wxWindow* ok = dialog.FindWindow(wxID_OK)) ok->SetFocus();
    });
  });
}
