/*
 * Shows the casualties in one list per side and reports the chosen one. Fill keeps the lines in
 * the same order as the list rows, so a row number leads back to its hex and kind.
 */
#include "kvb/kvb/info/CasualtyDialog.h"

#include <wx/listbox.h>

#include "common/xmfc/WxText.h"
#include "kvb/src/Units/Forces.h"

CasualtyDialog::CasualtyDialog(wxWindow* parent, const Forces& game, std::unique_ptr<Callbackk> onSelect)
    : SideListsDialog(parent, {"CasualtyDialog", "Leader Casualty Dialog", " Leaders", "KV_D_Ldr_Cas", 0.75f}),
      game_(game),
      onSelect_(std::move(onSelect)) {
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelect(0); }, kSideAList);
  Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelect(1); }, kSideBList);
}

bool CasualtyDialog::Show(bool show) {
  // Only a hidden dialog is filled, so showing an open one again keeps its selection.
  if (show && !IsShown()) Fill();
  return SideListsDialog::Show(show);
}

// The side names may have changed with the scenario since the dialog was made.
void CasualtyDialog::Fill() {
  NameSides();
  lines_ = CasualtyLines(game_, game_.ruleFlags.Has(OptionalRule::VictoryPointsForLeaderCasualties));
  for (int side = 0; side < 2; ++side) {
    wxListBox& list = List(side);
    list.Clear();
    for (const CasualtyLine& line : lines_[static_cast<std::size_t>(side)]) list.Append(FromAnsi(line.text));
  }
}

void CasualtyDialog::OnSelect(int side) {
  const std::size_t index = static_cast<std::size_t>(side);
  const int row = List(side).GetSelection();
  if (row == wxNOT_FOUND || row >= static_cast<int>(lines_[index].size())) return;
  // SetSelection sends no list box event, so this does not call OnSelect for the other side.
  List(1 - side).SetSelection(wxNOT_FOUND);
  const CasualtyLine& line = lines_[index][static_cast<std::size_t>(row)];
  // Hex and kind are stored before the callback runs, so that it can read them.
  selectedHex_ = line.hex;
  selectedKind_ = line.kind;
  if (onSelect_) onSelect_->Call();
}
