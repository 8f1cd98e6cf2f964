#pragma once

class wxMenuBar;

// Menu items show their keys as toolkit menus do: after a tab in the label, where the
// toolkit writes them in its own way ("Ctrl+Y", "Alt+Z", "U"). An item's key is the one its
// command's row shows (ShownKeyOf); the program's key table keeps answering the keys, so a
// key shown in a menu runs its command once. A key the toolkit cannot show in its key column is
// named in brackets after the text; a text that names its key already stays as it is.

// Every item of the menu bar takes its key.
void ShowMenuKeys(wxMenuBar& bar);
