#pragma once

class IconList;
class wxWindow;

// Makes a dialog's icon list show only whole rows, at least three: the list's height snaps
// to whole rows, the dialog's client area grows or shrinks by as much, and the controls
// under the list move with its bottom edge. Called once the dialog is laid out, before it
// first shows, so the dialog opens at that size.
void FitToWholeRows(wxWindow& dialog, IconList& list);
