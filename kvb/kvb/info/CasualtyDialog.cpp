#include "kvb/kvb/info/CasualtyDialog.h"

#include <string>

#include <wx/listbox.h>
#include <wx/stattext.h>

#include "common/addons/HelpManuals.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/widgets/ListDialogTemplate.h"
#include "kvb/src/Units/Forces.h"
#include "kvb/src/Units/oob/ItemNames.h"

namespace {

constexpr float kPlacement = 0.75f;
constexpr unsigned kLeaderCasualtyPoints = 0x2;
const wxSize kClientSize(200, 220);

std::string LeadersHeading(int side) { return std::string(SideName(side)) + " Leaders"; }

}  // namespace

CasualtyDialog::CasualtyDialog(wxWindow* parent, const Forces& game, std::unique_ptr<Callbackk> onSelect)
    : CSmartDialog("CasualtyDialog", parent, kPlacement, kPlacement, kRememberPosition | kRememberSize,
                   "Leader Casualty Dialog", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      game_(game),
      onSelect_(std::move(onSelect)),
      lists_{new wxListBox(this, kSideAList), new wxListBox(this, kSideBList)} {
  const ListSection sections[] = {{lists_[0], kSideALabel, LeadersHeading(0)}, {lists_[1], kSideBLabel, LeadersHeading(1)}};
  const DialogButton buttons[] = {{wxID_OK, "OK"}, {wxID_HELP, "Help"}};
  LayOutListDialog(*this, kClientSize, sections, buttons);
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelect(0); }, kSideAList);
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelect(1); }, kSideBList);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { OpenHelpPdf("user.pdf", "KV_D_Ldr_Cas"); }, wxID_HELP);
}

bool CasualtyDialog::Show(bool show) {
  if (show && !IsShown()) Fill();
  return CSmartDialog::Show(show);
}

void CasualtyDialog::OnInitDialog() {
  CSmartDialog::OnInitDialog();
  AddTwoListLayout(*this, kSideAList, kSideALabel, kSideBList, kSideBLabel);
}

// The side names may have changed with the scenario since the dialog was made.
void CasualtyDialog::Fill() {
  lines_ = CasualtyLines(game_, (game_.ruleFlags & kLeaderCasualtyPoints) != 0);
  for (int side = 0; side < 2; ++side) {
    if (auto* label = dynamic_cast<wxStaticText*>(FindWindow(side == 0 ? kSideALabel : kSideBLabel))) {
      label->SetLabel(FromAnsi(LeadersHeading(side)));
    }
    wxListBox& list = *lists_[static_cast<std::size_t>(side)];
    list.Clear();
    for (const CasualtyLine& line : lines_[static_cast<std::size_t>(side)]) list.Append(FromAnsi(line.text));
  }
}

void CasualtyDialog::OnSelect(int side) {
  const std::size_t index = static_cast<std::size_t>(side);
  const int row = lists_[index]->GetSelection();
  if (row == wxNOT_FOUND || row >= static_cast<int>(lines_[index].size())) return;
  lists_[1 - index]->SetSelection(wxNOT_FOUND);
  const CasualtyLine& line = lines_[index][static_cast<std::size_t>(row)];
  selectedHex_ = line.hex;
  selectedKind_ = line.kind;
  if (onSelect_) onSelect_->Call();
}
