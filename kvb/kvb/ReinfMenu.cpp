/*
 * Runs the four unit lists of the Units menu and links them to the map. The dialogs are made once
 * with the frame's child dialogs and call back into this layer, which reads the selected row and
 * moves the map to it. Releases and withdrawals open only under local control. Placing an arrived
 * group changes the game first, then the map, then tells the other computer, and only then
 * shortens the list.
 */
#include "kvb/kvb/ReinfMenu.h"

#include <vector>

#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/reinf/ArrivedDialog.h"
#include "kvb/kvb/reinf/ReleaseDialog.h"
#include "kvb/kvb/reinf/ScheduleDialog.h"
#include "kvb/kvb/reinf/WithdrawDialog.h"
#include "kvb/src/Ai/control/Control.h"

ReinfMenu::ReinfMenu(bool campaign, int campaignSide) : AIMenu(campaign, campaignSide) {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { scheduleDialog_->ShowModal(); }, kCmdScheduled);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { arrivedDialog_->ShowModal(); }, kCmdArrived);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    ShowItemSchedule(*releaseDialog_, "Cannot show releases while under remote control");
  }, kCmdReleases);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    ShowItemSchedule(*withdrawDialog_, "Cannot show withdrawals while under remote control");
  }, kCmdWithdrawals);
}

void ReinfMenu::CreateChildDialogs() {
  AIMenu::CreateChildDialogs();
  Control& game = Game();
  // Each callback reads its own dialog through the member set here, so the dialogs must exist
  // before a menu command or a callback runs.
  scheduleDialog_ = new ScheduleDialog(this, game, MakeCallback(this, &ReinfMenu::ShowScheduledHex));
  arrivedDialog_ = new ArrivedDialog(this, game, MakeCallback(this, &ReinfMenu::PlaceSelectedArrival));
  releaseDialog_ = new ReleaseDialog(this, game, MakeCallback(this, &ReinfMenu::ShowReleaseUnit));
  withdrawDialog_ = new WithdrawDialog(this, game, MakeCallback(this, &ReinfMenu::ShowWithdrawalUnit));
}

void ReinfMenu::DestroyChildDialogs() {
  // Each pointer becomes null once its dialog is destroyed, which the checks in
  // OrderOfBattleReplaced rely on.
  DestroyDialog(scheduleDialog_);
  DestroyDialog(arrivedDialog_);
  DestroyDialog(releaseDialog_);
  DestroyDialog(withdrawDialog_);
  AIMenu::DestroyChildDialogs();
}

// The lists name organisations and units of the order of battle read last.
void ReinfMenu::OrderOfBattleReplaced() {
  AIMenu::OrderOfBattleReplaced();
  if (scheduleDialog_) scheduleDialog_->Refill();
  if (arrivedDialog_) arrivedDialog_->Refill();
  if (releaseDialog_) releaseDialog_->Refill();
  if (withdrawDialog_) withdrawDialog_->Refill();
}

void ReinfMenu::GoToPlace(HexCoor hex) {
  // A hex outside the map is dropped silently, so callers can pass on a location without checking
  // it first.
  if (Game().unitStacks.Contains(hex.x, hex.y)) GoToHex(hex.x, hex.y, 0);
}

// Closed with Cancel, the list takes the map's highlight of its organisation away again.
void ReinfMenu::ShowItemSchedule(wxDialog& dialog, const char* remoteRefusal) {
  if (!HasLocalControl()) {
    StatusError(remoteRefusal);
    return;
  }
  if (dialog.ShowModal() == wxID_CANCEL) View().HighlightUnit(nullptr, nullptr);
}

void ReinfMenu::ShowScheduledHex() { GoToPlace(scheduleDialog_->SelectedHex()); }

void ReinfMenu::ShowReleaseUnit() {
  View().HighlightUnit(releaseDialog_->SelectedItem(), nullptr);
  GoToPlace(Game().LocateOrganization(releaseDialog_->SelectedItem()));
}

void ReinfMenu::ShowWithdrawalUnit() {
  View().HighlightUnit(withdrawDialog_->SelectedItem(), nullptr);
  GoToPlace(Game().LocateOrganization(withdrawDialog_->SelectedItem()));
}

bool ReinfMenu::ShowArrivedForPlacing() {
  if (!HasLocalControl()) {
    StatusError("Cannot show arrived units while under remote control");
    return false;
  }
  if (!IsSideCommander()) {
    StatusError("Only Command can place reinforcements");
    return false;
  }
  // Any answer but OK returns false, and the Next command then goes on towards ending the phase.
  // OK returns true even if no row was selected or the placement was refused, so the phase stays.
  if (arrivedDialog_->ShowModal() != wxID_OK) return false;
  PlaceSelectedArrival();
  return true;
}

void ReinfMenu::PlaceSelectedArrival() {
  // Position 0 means that no row is selected. The null check below covers a position that the
  // arrived list does not hold.
  const int position = arrivedDialog_->SelectedGroup();
  if (position == 0) return;
  Control& game = Game();
  LinkedList<UnitGroup>& arrived = game.ArrivedList(-1);
  LinkedList<UnitGroup>::Node* group = arrived.At(position);
  if (!group) return;
  LinkedList<HexCoor> changedHexes;
  // An empty text means the group was placed. Any other text is the reason for refusal, and
  // returning here leaves the list, the map and the other computer untouched.
  const CharString refusal = game.TryPlaceUnit(group->value, changedHexes);
  if (refusal.Length() > 0) {
    StatusError(refusal);
    return;
  }
  const HexCoor hex = group->value.hex;
  SetModified(true);
  RedrawChanges();
  ScrollToHex(hex.x, hex.y, 0);
  View().RedrawHexes(changedHexes);
  // The other computer finds the group by its place in the list, so it goes after the posts.
  PostReinforcementPlaced(position, hex.x, hex.y);
  PostHexListAndRemovals(std::vector<HexCoor>(changedHexes.begin(), changedHexes.end()));
  arrived.Remove(group);
  // The panel is redrawn only when the last group has gone, not after each placement.
  if (arrived.IsEmpty()) Panel().Redraw();
}
