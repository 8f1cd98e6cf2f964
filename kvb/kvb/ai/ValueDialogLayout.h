#pragma once

class wxDialog;
class wxSizer;

// The A/I menu's value dialogs: their body above a centred row of OK, Cancel and Help (id
// 9, opening "user.pdf" at the destination). The dialog is fitted to them, OK is its
// default and it is centred on its parent.
void FinishValueDialog(wxDialog& dialog, wxSizer* body, const char* helpDestination);

inline constexpr int kValueDialogHelpButton = 9;
