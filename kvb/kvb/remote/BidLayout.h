#pragma once

#include <string>

class wxDialog;
class wxSizer;
class wxWindow;

// The termination bid dialogs' common parts: labelled rows and the buttons along the bottom.
namespace bid_layout {
inline constexpr int kCurrentLevel = 101;
inline constexpr int kProposedLevel = 102;

// A read-only field showing the text.
wxWindow* LevelField(wxDialog& dialog, int id, const std::string& text);
// The label above the control.
void AddRow(wxDialog& dialog, wxSizer& column, const char* label, wxWindow* control);
// OK and Cancel with the labels given, and Help, which opens "user.pdf" at the destination.
void AddButtons(wxDialog& dialog, wxSizer& column, const char* ok, const char* cancel, const std::string& help);
}  // namespace bid_layout
