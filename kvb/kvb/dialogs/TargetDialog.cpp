#include "kvb/kvb/dialogs/TargetDialog.h"

#include <wx/button.h>

#include "common/addons/HelpManuals.h"
#include "kvb/kvb/dialogs/TargetList.h"

namespace {

constexpr float kPlacement = 0.5f;
constexpr long kStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;
const wxSize kClientSize(310, 140);

}  // namespace

TargetDialog::TargetDialog(const std::string& templateName, wxWindow* parent, const Count& game,
                           std::span<const int> firingPositions, HexCoor firingHex, HexCoor targetHex)
    : CSmartDialog(templateName, parent, kPlacement, kPlacement, kRememberPosition | kRememberSize, "Target Dialog",
                   kStyle) {
  SetClientSize(kClientSize);
  const int buttonTop = kClientSize.y - kMargin - kButtonHeight;
  list_ = new TargetList(this, kListId, game, firingPositions, firingHex, targetHex);
  list_->SetSize(kMargin, kMargin, kClientSize.x - 2 * kMargin, buttonTop - 2 * kMargin);
  const int gap = (kClientSize.x - 2 * kMargin - 3 * kButtonWidth) / 2;
  auto* ok = new wxButton(this, wxID_OK, "OK", wxPoint(kMargin, buttonTop), wxSize(kButtonWidth, kButtonHeight));
  ok->SetDefault();
  new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(kMargin + kButtonWidth + gap, buttonTop),
               wxSize(kButtonWidth, kButtonHeight));
  new wxButton(this, kHelpId, "Help", wxPoint(kClientSize.x - kMargin - kButtonWidth, buttonTop),
               wxSize(kButtonWidth, kButtonHeight));
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); });
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenHelpPdf("user.pdf", "KV_D_Targeting"); }, kHelpId);
}

// The list grows with the dialog; OK keeps to the bottom-left corner, Cancel to the bottom
// edge and Help to the bottom-right corner.
void TargetDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  list_->FillTargets();
  const LayoutEntry entries[] = {{kListId, kAnchorTop | kAnchorLeft, kGrowsHorizontally | kGrowsVertically},
                                 {wxID_OK, kAnchorBottom | kAnchorLeft, 0},
                                 {wxID_CANCEL, kAnchorBottom, 0},
                                 {kHelpId, kAnchorBottom | kAnchorRight, 0}};
  AddLayoutControls(entries, 0);
}

// OK without a row fires at nobody, as Cancel does: the fire is called off.
void TargetDialog::OnOK() {
  chosen_ = list_->Choices().TargetNumber(list_->GetSelection());
  CSmartDialog::OnOK();
}
