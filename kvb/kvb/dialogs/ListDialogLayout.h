#pragma once

#include <array>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "common/xmfc/DialogPlacement.h"

class IconList;
class wxButton;
class wxDialog;
class wxWindow;

// The fire dialogs' shared form: a list over a row of three buttons, OK at the left, the
// dialog's own button in the middle and "Help" (id 9) at the right.
inline constexpr int kListDialogHelpId = 9;

// Sizes the dialog's client area from its size in dialog units, puts the list above the
// buttons, makes the buttons and fits the list to whole rows; returns the OK button.
wxButton* LayOutListAndButtons(wxDialog& dialog, IconList& list, wxSize clientDialogUnits, int middleId,
                               const wxString& middleLabel);

// How they follow a resize: the list grows with the dialog; OK keeps to the bottom-left
// corner, the middle button to the bottom edge and Help to the bottom-right corner.
std::array<LayoutEntry, 4> ListAndButtonsLayout(int listId, int middleId);
