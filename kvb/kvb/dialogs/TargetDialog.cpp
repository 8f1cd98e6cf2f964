#include "kvb/kvb/dialogs/TargetDialog.h"

#include <wx/button.h>

#include "common/addons/HelpManuals.h"
#include "kvb/kvb/dialogs/ListDialogLayout.h"
#include "kvb/kvb/dialogs/TargetList.h"

namespace {

constexpr float kPlacement = 0.5f;
constexpr long kStyle = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER;
const wxSize kClientDialogUnits(200, 79);

}  // namespace

TargetDialog::TargetDialog(const std::string& templateName, wxWindow* parent, const Count& game,
                           std::span<const int> firingPositions, HexCoor firingHex, HexCoor targetHex)
    : CSmartDialog(templateName, parent, kPlacement, kPlacement, kRememberPosition | kRememberSize, "Target Dialog",
                   kStyle) {
  list_ = new TargetList(this, kListId, game, firingPositions, firingHex, targetHex);
  LayOutListAndButtons(*this, *list_, kClientDialogUnits, wxID_CANCEL, "Cancel")->SetDefault();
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
