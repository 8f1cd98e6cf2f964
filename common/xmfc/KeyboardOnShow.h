#pragma once

#include <wx/dialog.h>

// Without a window manager nobody hands a new dialog the keyboard: each time the dialog is
// shown it raises itself, which takes the keyboard, and puts the focus on its OK button, so
// Enter presses OK.
void TakeKeyboardWhenShown(wxDialog& dialog);
