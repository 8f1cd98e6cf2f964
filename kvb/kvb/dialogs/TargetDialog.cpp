/*
 * Shows the candidates of one fire in a list and keeps the number of the one the player picks. The
 * constructor builds the list and connects the events, OnInitDialog fills the list, and OnOK turns
 * the selected row into a target number. That number starts empty and is set nowhere but in OnOK,
 * so a dialog closed in another way reports no target.
 */
#include "kvb/kvb/dialogs/TargetDialog.h"

#include <wx/button.h>

#include "common/addons/HelpManuals.h"
#include "kvb/kvb/dialogs/ListDialogLayout.h"
#include "kvb/kvb/dialogs/TargetList.h"

namespace {

constexpr float kTargetPlacement = 0.5f;
constexpr long kTargetStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
const wxSize kTargetClientDialogUnits(200, 79);

}  // namespace

TargetDialog::TargetDialog(const std::string& templateName, wxWindow* parent, const Count& game,
                           std::span<const int> firingPositions, HexCoor firingHex, HexCoor targetHex)
    : CSmartDialog(templateName, parent, kTargetPlacement, kTargetPlacement, kRememberPosition | kRememberSize, "Target Dialog",
                   kTargetStyle) {
  list_ = new TargetList(this, kListId, game, firingPositions, firingHex, targetHex);
  LayOutListAndButtons(*this, *list_, kTargetClientDialogUnits, wxID_CANCEL, "Cancel")->SetDefault();
  // Calls OnOK instead of closing the dialog directly, so that chosen_ is set on this path too.
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOK(); });
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenHelpPdf("user.pdf", "KV_D_Targeting"); }, kListDialogHelpId);
}

void TargetDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  list_->FillTargets();
  AddLayoutControls(ListAndButtonsLayout(kListId, wxID_CANCEL), 0);
}

// OK without a row fires at nobody, as Cancel does: the fire is called off.
void TargetDialog::OnOK() {
  chosen_ = list_->Choices().TargetNumber(list_->GetSelection());
  CSmartDialog::OnOK();
}
