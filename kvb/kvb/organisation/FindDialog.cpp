/*
 * Lets the player search the order of battle by text and pick one unit from the results. A search
 * fills the results object and the list box in the same order, so a row number means the same in
 * both. Picking a row copies its text into the edit box, and OK works out the unit from that text
 * and the selected row, leaving it in found_ for the caller. Without an order of battle, searches
 * stay empty and the result is null.
 */
#include "kvb/kvb/organisation/FindDialog.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/addons/HelpManuals.h"
#include "common/xmfc/WxText.h"
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"

namespace {

constexpr float kFindPlacement = 0.5f;
constexpr int kSearchLabelId = 1204;
constexpr int kResultsLabelId = 1205;

// The layout in dialog units.
const wxSize kFindClientSize(221, 157);
constexpr int kLeft = 7;
constexpr int kFindWidth = 207;
constexpr int kButtonTop = 138;
const wxSize kButtonSize(45, 14);

}  // namespace

FindDialog::FindDialog(const std::string& templateName, wxWindow* parent, const Forces& game)
    : CSmartDialog(templateName, parent, kFindPlacement, kFindPlacement, kRememberPosition | kRememberSize,
                   "Find Unit Dialog", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      game_(game) {
  // Sizes are given in dialog units and converted, so the layout follows the dialog's font. The
  // controls are created with plain new because their parent window destroys them.
  SetClientSize(ConvertDialogToPixels(kFindClientSize));
  const auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  const auto size = [this](int width, int height) { return ConvertDialogToPixels(wxSize(width, height)); };
  new wxStaticText(this, kResultsLabelId, "Search results", at(kLeft, 5), size(100, 9));
  list_ = new wxListBox(this, kResultsId, at(kLeft, 15), size(kFindWidth, 88), 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
  new wxStaticText(this, kSearchLabelId, "Enter search string:", at(kLeft, 107), size(100, 9));
  // Without wxTE_PROCESS_ENTER the edit box would send no Enter event, and the search binding
  // below would not fire.
  edit_ = new wxTextCtrl(this, kSearchTextId, wxEmptyString, at(kLeft, 117), size(kFindWidth, 13), wxTE_PROCESS_ENTER);
  const wxSize button = ConvertDialogToPixels(kButtonSize);
  auto* ok = new wxButton(this, wxID_OK, "OK", at(kLeft, kButtonTop), button);
  new wxButton(this, kSearchId, "Search", at(57, kButtonTop), button);
  new wxButton(this, wxID_CANCEL, "Cancel", at(107, kButtonTop), button);
  new wxButton(this, kHelpId, "Help", at(169, kButtonTop), button);
  // Enter in the edit box searches; elsewhere it presses OK.
  ok->SetDefault();
  Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnSearch(); }, kSearchTextId);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSearch(); }, kSearchId);
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnRowPicked(); }, kResultsId);
  Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); }, kResultsId);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenHelpPdf("user.pdf", "KV_D_FindUnit"); }, kHelpId);
  edit_->SetFocus();
}

// The list grows with the window, the edit box in width; the buttons stay at the bottom,
// Help at the right.
void FindDialog::OnInitDialog() {
  // The base class sets up first, before the layout entries are added. Each entry finds its
  // control by id, which is why even the two labels have ids of their own.
  CSmartDialog::OnInitDialog();
  const LayoutEntry entries[] = {{kResultsLabelId, kAnchorTop | kAnchorLeft, 0},
                                 {kResultsId, kAnchorTop | kAnchorLeft, kGrowsHorizontally | kGrowsVertically},
                                 {kSearchLabelId, kAnchorBottom | kAnchorLeft, 0},
                                 {kSearchTextId, kAnchorBottom | kAnchorLeft, kGrowsHorizontally},
                                 {wxID_OK, kAnchorBottom | kAnchorLeft, 0},
                                 {kSearchId, kAnchorBottom | kAnchorLeft, 0},
                                 {wxID_CANCEL, kAnchorBottom | kAnchorLeft, 0},
                                 {kHelpId, kAnchorBottom | kAnchorRight, 0}};
  AddLayoutControls(entries, 0);
}

// The first result is picked at once, as a click on it would.
void FindDialog::OnSearch() {
  // Old rows and old results go together, before the check for an order of battle, so that neither
  // is left pointing at a former search.
  list_->Clear();
  results_.Clear();
  if (!game_.orderOfBattle) return;
  results_.Search(*game_.orderOfBattle, ToAnsi(edit_->GetValue()));
  // Appended in result order; OnRowPicked and OnOK use the list's row number as an index into the
  // results.
  for (int row = 0; row < results_.Count(); ++row) list_->Append(FromAnsi(results_.ItemAt(row)->Name().c_str()));
  if (results_.Count() == 0) return;
  list_->SetSelection(0);
  // Selecting a row from code sends no list event, so the handler is called directly. This
  // replaces the typed search text with the first result's text.
  OnRowPicked();
}

void FindDialog::OnRowPicked() {
  const int row = list_->GetSelection();
  // ChangeValue sets the text without sending a text-changed event. With no row selected, the
  // typed text stays.
  if (row != wxNOT_FOUND) edit_->ChangeValue(FromAnsi(results_.RowText(row)));
}

void FindDialog::OnOK() {
  // Settled before the base class handles OK, while the controls can still be read. The selection
  // may be wxNOT_FOUND here, when the player typed a text and pressed OK without a search.
  found_ = game_.orderOfBattle ? results_.Chosen(*game_.orderOfBattle, ToAnsi(edit_->GetValue()), list_->GetSelection())
                               : nullptr;
  CSmartDialog::OnOK();
}
