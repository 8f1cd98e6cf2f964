#pragma once

#include <vector>

#include <wx/accel.h>
#include <wx/string.h>

class wxMenuBar;

// Menu items show their keys as toolkit menus do: after a tab in the label, where the
// toolkit writes them in its own way ("Ctrl+Y", "Alt+Z", "U"). An item's key is the first
// the program's key table gives its command; the table keeps answering the keys, so a key
// shown in a menu runs its command once.

// The label with the key of the command after a tab; a key the toolkit cannot show there is
// named in brackets after the text instead. A label that already names its key in brackets,
// as "General Help (F1)", and the label of a command without a key stay as they are.
wxString LabelWithKey(const wxString& label, int command, const std::vector<wxAcceleratorEntry>& keys);

// Every item of the menu bar takes its key.
void ShowMenuKeys(wxMenuBar& bar, const std::vector<wxAcceleratorEntry>& keys);
