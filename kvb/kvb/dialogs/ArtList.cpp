/*
 * Keeps the displayed rows and the roster entries in step: an add, a removal or a clear acts on
 * both, so one row number serves for either, and a mark update ends with a repaint.
 */
#include "kvb/kvb/dialogs/ArtList.h"

#include <wx/settings.h>

ArtList::ArtList(wxWindow* parent, wxWindowID id, Target& game) : IconList(parent, id), roster_(game) {}

void ArtList::AddEntry(int position, int x, int y) {
  roster_.AddEntry(position, x, y);
  // The entry just appended is the last; a gun not found still gets a row, with empty text.
  const MapUnit* gun = roster_.UnitAt(roster_.Count() - 1);
  AddRow(gun ? ArtilleryRowText(*gun, x, y).str() : std::string());
}

void ArtList::RemoveRow(int row) {
  roster_.RemoveRow(row);
  DeleteRow(row);
}

void ArtList::ClearEntries() {
  ClearRows();
  roster_.Clear();
}

void ArtList::UpdateFireMarks() {
  roster_.UpdateFireMarks();
  Refresh();
}

wxColour ArtList::GreyTextColor() const { return wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT); }
