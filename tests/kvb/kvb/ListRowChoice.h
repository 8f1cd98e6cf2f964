#pragma once

#include <wx/event.h>
#include <wx/listbox.h>

// The player picks a row of a list with the mouse: the list selects it and tells its dialog,
// with a double click when the event type says so.
inline void ChooseRow(wxListBox& list, int row, wxEventType type = wxEVT_LISTBOX) {
  list.SetSelection(row);
  wxCommandEvent event(type, list.GetId());
  event.SetEventObject(&list);
  event.SetInt(row);
  list.GetEventHandler()->ProcessEvent(event);
}
