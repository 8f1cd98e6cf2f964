#pragma once

#include <span>
#include <string>

#include <wx/gdicmn.h>
#include <wx/dialog.h>

class CSmartDialog;
class wxDialog;
class wxListBox;
class wxWindow;

// The template of the dialogs that show lists: one above the other, each list (made by the
// dialog, a child of it) under its heading, and a row of buttons centred along the bottom
// edge. Sizes are in dialog units.

// The list dialogs are resizable.
inline constexpr long kListDialogStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;

struct ListSection {
  wxWindow* list;
  int headingId;        // the heading's control id; -1 for none of its own
  std::string heading;  // engine text; none when empty
};

struct DialogButton {
  int id;
  const char* label;
};

// The dialog takes the client size; the heading and the list of each section fill its share
// of the height above the buttons.
void LayOutListDialog(wxDialog& dialog, wxSize clientDialogUnits, std::span<const ListSection> sections,
                      std::span<const DialogButton> buttons);

// Help opens "user.pdf" at the destination.
void BindHelpButton(wxDialog& dialog, const std::string& destination);

// How the controls of the template follow a resize of the dialog: the lists grow (two share
// the growth of the height), the headings stay above them, OK keeps to the bottom left,
// Help to the bottom right and a Cancel between them moves in proportion.
void AddListLayout(CSmartDialog& dialog, int listId);
void AddTwoListLayout(CSmartDialog& dialog, int firstList, int firstHeading, int secondList, int secondHeading);

// The client width the list box needs to show its longest line whole.
int ListWidthFor(const wxListBox& list);

// Fills the list box with the engine texts (Windows-1252), each tab widened by blanks to the
// next stop of the width, for GTK's list rows keep no tab stops; the list takes a font of
// fixed width so that the columns line up.
void FillTabbedList(wxListBox& list, std::span<const std::string> lines, int tabWidth);
