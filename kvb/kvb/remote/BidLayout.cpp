/*
 * Builds the rows and buttons of the bid dialogs. The controls are children of the dialog, which
 * destroys them, while the column only arranges them from top to bottom in the order of the calls;
 * the buttons therefore have to be added last to stand at the bottom.
 */
#include "kvb/kvb/remote/BidLayout.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/xmfc/WxText.h"
#include "kvb/kvb/widgets/ListDialogTemplate.h"

namespace bid_layout {

namespace {

constexpr int kBidFieldWidth = 120;  // dialog units

}  // namespace

wxWindow* LevelField(wxDialog& dialog, int id, const std::string& text) {
  // The width is in dialog units and so follows the dialog's font; -1 leaves the height to the
  // control's default.
  return new wxTextCtrl(&dialog, id, FromAnsi(text), wxDefaultPosition,
                        dialog.ConvertDialogToPixels(wxSize(kBidFieldWidth, -1)), wxTE_READONLY);
}

void AddRow(wxDialog& dialog, wxSizer& column, const char* label, wxWindow* control) {
  // The label has no border below and the control none above, so the two read as one pair.
  column.Add(new wxStaticText(&dialog, wxID_ANY, label), wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP));
  column.Add(control, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT));
}

void AddButtons(wxDialog& dialog, wxSizer& column, const char* ok, const char* cancel, const std::string& help) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // wxDialog itself handles the standard OK and Cancel ids, whatever their labels, so only Help
  // needs a handler bound below.
  row->Add(new wxButton(&dialog, wxID_OK, ok), wxSizerFlags().Border());
  row->Add(new wxButton(&dialog, wxID_CANCEL, cancel), wxSizerFlags().Border());
  row->Add(new wxButton(&dialog, wxID_HELP, "Help"), wxSizerFlags().Border());
  column.Add(row, wxSizerFlags().Center().Border(wxTOP));
  BindHelpButton(dialog, help);
}

}  // namespace bid_layout
