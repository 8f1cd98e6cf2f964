#pragma once

#include <wx/dialog.h>

// Without a window manager nobody hands a new dialog the keyboard: each time the dialog is
// shown it raises itself, which takes the keyboard, and puts the focus on its OK button, so
// Enter presses OK. The toolkit hands keys only to a control, so a dialog without a control
// that takes the focus (a picture, say) is given an empty one to hold it: its keys then
// reach its handlers, Escape and Enter among them.
void TakeKeyboardWhenShown(wxDialog& dialog);
