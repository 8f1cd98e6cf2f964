#include "kvb/kvb/DisplayMenu.h"

#include "kvb/kvb/JumpDialog.h"

namespace {

constexpr int kCommandJumpDialog = 722;

}  // namespace

DisplayMenu::DisplayMenu(bool campaign, int campaignSide) : MeleeMenu(campaign, campaignSide) {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnJumpDialog(); }, kCommandJumpDialog);
}

// On OK the view jumps to the picked place, which becomes the current hex.
void DisplayMenu::OnJumpDialog() {
  if (!HasView()) return;
  JumpDialog dialog("JumpDialog", this, View());
  if (dialog.ShowModal() != wxID_OK) return;
  Refresh();
  View().JumpToPoint(dialog.PickedPoint());
  RefreshCurrentHex();
}
