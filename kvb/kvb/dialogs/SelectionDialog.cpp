/*
 * Shows the units of one hex in a list where several can be selected, and keeps the selected row
 * numbers in rows_. SetHex comes before the dialog is shown and gives the hex and the rows to
 * start with; OnInitDialog fills the list and selects those rows, and OnOK reads the selection
 * back. Row numbers go through RowsWithin with the current unit count on the way in and out.
 */
#include "kvb/kvb/dialogs/SelectionDialog.h"

#include <array>

#include <wx/button.h>

#include "common/addons/HelpManuals.h"
#include "kvb/kvb/dialogs/SelectionRows.h"
#include "kvb/kvb/widgets/UnitList.h"
#include "kvb/kvb/widgets/WholeRowsFit.h"
#include "kvb/src/Units/Count.h"

namespace {

constexpr float kSelectionPlacement = 0.5f;

// The layout in dialog units.
constexpr int kSelectionWidth = 200;
constexpr int kSelectionHeight = 109;
constexpr int kSelectionMargin = 7;
constexpr int kSelectionButtonWidth = 50;
constexpr int kSelectionButtonHeight = 14;

}  // namespace

SelectionDialog::SelectionDialog(const std::string& templateName, wxWindow* parent, const Count& game)
    : CSmartDialog(templateName, parent, kSelectionPlacement, kSelectionPlacement, kRememberPosition | kRememberSize, "Selection Dialog",
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      game_(game) {
  SetClientSize(ConvertDialogToPixels(wxSize(kSelectionWidth, kSelectionHeight)));
  // 109 - 7 - 14 = 88; before the fit to whole rows the list is 74 high and ends at 81, one margin
  // above the buttons.
  const int buttonsTop = kSelectionHeight - kSelectionMargin - kSelectionButtonHeight;
  list_ = new UnitList(this, kUnitListId, game, UnitList::Selection::Multiple);
  list_->SetSize(wxRect(ConvertDialogToPixels(wxPoint(kSelectionMargin, kSelectionMargin)),
                        ConvertDialogToPixels(wxSize(kSelectionWidth - 2 * kSelectionMargin, buttonsTop - 2 * kSelectionMargin))));
  const wxSize buttonSize = ConvertDialogToPixels(wxSize(kSelectionButtonWidth, kSelectionButtonHeight));
  const std::array<std::pair<int, const char*>, 3> buttons{{{wxID_OK, "OK"}, {wxID_CANCEL, "Cancel"}, {kHelpButton, "Help"}}};
  int left = kSelectionMargin;
  for (const auto& [id, label] : buttons) {
    new wxButton(this, id, label, ConvertDialogToPixels(wxPoint(left, buttonsTop)), buttonSize);
    // A step of (200 - 14 - 50) / 2 = 68 puts the buttons at 7, 75 and 143, the last ending at
    // 193.
    left += (kSelectionWidth - 2 * kSelectionMargin - kSelectionButtonWidth) / 2;
  }
  FitToWholeRows(*this, *list_);
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); });
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenHelpPdf("user.pdf", "KV_D_Select"); }, kHelpButton);
}

void SelectionDialog::SetHex(std::span<const int> rows, HexCoor hex) {
  // Set first, because UnitCount reads hex_; in the other order the rows would be held against the
  // previous hex's stack.
  hex_ = hex;
  list_->SetHex(hex);
  rows_ = RowsWithin(rows, UnitCount());
}

int SelectionDialog::UnitCount() const { return game_.unitStacks.At(hex_.x, hex_.y).Count(); }

void SelectionDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  // Emptied first, so a repeated initialisation does not list the units twice. Selecting waits
  // until the rows exist.
  list_->ClearRows();
  for (const std::string& text : SelectionRowTexts(game_, hex_)) list_->AddRow(text);
  for (const int row : rows_) list_->Select(row);
  // The list grows with the dialog; OK stays at the lower left, Cancel in the middle and
  // Help at the lower right.
  const LayoutEntry entries[] = {{kUnitListId, kAnchorTop | kAnchorLeft, kGrowsHorizontally | kGrowsVertically},
                                 {wxID_OK, kAnchorBottom | kAnchorLeft, 0},
                                 {wxID_CANCEL, kAnchorBottom, 0},
                                 {kHelpButton, kAnchorBottom | kAnchorRight, 0}};
  AddLayoutControls(entries, 0);
}

void SelectionDialog::OnOK() {
  // Read before the base class ends the dialog. Until then rows_ keeps what SetHex stored.
  rows_ = RowsWithin(list_->SelectedRows(), UnitCount());
  CSmartDialog::OnOK();
}
