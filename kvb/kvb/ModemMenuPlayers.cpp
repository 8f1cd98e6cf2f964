// The players of network play: the multi-player window with its assignments, promotions and
// side changes, the chat window, and the map's marks of the assigned organisations.
#include <string>
#include <vector>

#include <wx/event.h>

#include "common/addons/LinkedList.h"
#include "kvb/kvb/ModemMenu.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/remote/CommDialog.h"
#include "kvb/kvb/remote/FrameRemoteView.h"
#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/kvb/remote/MultiDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/ChatLines.h"
#include "kvb/src/remote/OrgAssignments.h"
#include "kvb/src/remote/PlayerActions.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/view/overlay/UnitOverlayState.h"

// StartNetworkMode opens the chat window by sending the kCmdCommunicationDialog event itself, so
// this binding must exist before a session starts.
void ModemMenu::BindPlayerCommands() {
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnMultiPlayerDialog(); }, kCmdMultiPlayerDialog);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnCommunicationDialog(); }, kCmdCommunicationDialog);
}

void ModemMenu::OnMultiPlayerDialog() {
  if (IsNetworkMode()) {
    ShowPlayersWindow();
  } else {
    StatusError(modem_text::kMultiDialogNeedsNetwork);
  }
}

// Besides the menu, StartNetworkMode and AppendChatLine come through here. Outside network play it
// returns before a window is made, so commDialog_ may still be null afterwards.
void ModemMenu::OnCommunicationDialog() {
  if (!IsNetworkMode()) {
    StatusError(modem_text::kCommDialogNeedsModem);
    return;
  }
  if (!commDialog_) {
    commDialog_ = new CommDialog(this, [this](const std::string& line, bool sideOnly) { SendChat(line, sideOnly); });
  }
  // The window is kept between openings, so the name is handed over each time rather than only
  // when it is made.
  commDialog_->SetPlayerName(session_.localPlayerName);
  commDialog_->Show();
  commDialog_->Raise();
}

// The window is made at the first call and kept until DestroyPlayerWindows; later calls only show
// it again. Its buttons come back to this class through the handlers.
void ModemMenu::ShowPlayersWindow() {
  if (!multiDialog_) {
    MultiDialogHandlers handlers;
    handlers.showOrganisation = [this](const Item* organisation) { OnShowOrganisation(organisation); };
    handlers.assign = [this] { OnAssign(); };
    handlers.deassign = [this] { OnDeassign(); };
    handlers.promote = [this] { OnPromote(); };
    handlers.switchSide = [this] { OnSwitchSide(); };
    multiDialog_ = new MultiDialog(this, Game(), players_, std::move(handlers));
    // EnableHostButtons and EnableCommanderButtons do nothing while there is no window, so a new
    // one must take its button states from the session and the roster here.
    multiDialog_->EnableHostButtons(session_.IsHost());
    multiDialog_->EnableCommanderButtons(players_.IsCommanderOf(LocalSide(), session_.localPlayerId));
  }
  multiDialog_->ShowPlayers();
}

void ModemMenu::RefreshPlayersWindow() {
  if (multiDialog_) multiDialog_->RefreshPlayers();
}

void ModemMenu::EnableCommanderButtons(bool enable) {
  if (multiDialog_) multiDialog_->EnableCommanderButtons(enable);
}

void ModemMenu::EnableHostButtons(bool enable) {
  if (multiDialog_) multiDialog_->EnableHostButtons(enable);
}

// A line that arrives before the chat window exists opens it.
void ModemMenu::AppendChatLine(const std::string& line) {
  if (!commDialog_) OnCommunicationDialog();
  // Tested again because OnCommunicationDialog refuses outside network play; the line is then
  // dropped.
  if (commDialog_) commDialog_->AppendLine(line);
}

void ModemMenu::SendChat(const std::string& line, bool sideOnly) {
  SendChatLine(sender_, players_, session_, sideOnly, line);
}

// The pointers are cleared because the other methods take a non-null pointer for a living window;
// the next opening then makes a new one.
void ModemMenu::DestroyPlayerWindows() {
  if (multiDialog_) multiDialog_->Destroy();
  if (commDialog_) commDialog_->Destroy();
  multiDialog_ = nullptr;
  commDialog_ = nullptr;
}

// ---- Assignments ----

// The overlay only reads the organisations it is given.
void ModemMenu::ShowAssignmentsOnMap() {
  LinkedList<Item*> local;
  LinkedList<Item*> others;
  for (const NetworkPlayer& player : players_.Players(LocalSide())) {
    // Only the local side's players are gone through. If the local player has two organisations
    // and two fellow players have three each, local gets two and others six.
    LinkedList<Item*>& list = player.playerId == session_.localPlayerId ? local : others;
    for (const Item* organisation : player.organisations) list.Append(const_cast<Item*>(organisation));
  }
  View().ShowCommandedUnits(local, others);
}

void ModemMenu::RefreshAssignmentsOnMap() {
  // Redraws only while the map already shows this overlay, so a changed assignment never switches
  // it on. HasView comes first because the overlay is reached through the view.
  if (HasView() && View().overlay.Mode() == kOverlayCommanded) ShowAssignmentsOnMap();
}

void ModemMenu::OnShowOrganisation(const Item* organisation) { View().HighlightUnit(organisation, nullptr); }

// Sends the player's whole list as the roster now holds it, not the single change, so the roster
// must be changed before the call. An id not found on that side sends nothing.
void ModemMenu::SendOrgAssignments(int side, std::uint32_t playerId) {
  for (const NetworkPlayer& player : players_.Players(side)) {
    if (player.playerId != playerId) continue;
    sender_.SendActionMessageTo(OrgAssignmentsAction::Encode(Game(), side, playerId, player.organisations), 0);
    return;
  }
}

void ModemMenu::OnAssign() {
  const AssignmentSelection& selection = multiDialog_->Selection();
  // The refusal is checked before the roster is touched, so a refused assignment changes and sends
  // nothing.
  if (const auto refusal = AssignRefusal(selection, LocalSide())) {
    StatusError(std::string(*refusal).c_str());
    return;
  }
  // AssignOrganisation changes the roster and returns the ids of the players whose lists must be
  // sent; there can be more than one.
  for (const std::uint32_t playerId :
       AssignOrganisation(players_, selection.side, selection.position, selection.organisation)) {
    SendOrgAssignments(selection.side, playerId);
  }
  RefreshPlayersWindow();
  RefreshAssignmentsOnMap();
}

void ModemMenu::OnDeassign() {
  const AssignmentSelection& selection = multiDialog_->Selection();
  if (const auto refusal = DeassignRefusal(selection, LocalSide())) {
    StatusError(std::string(*refusal).c_str());
    return;
  }
  // Without a returned player id nothing is sent, but the window and the map are still refreshed.
  if (const auto playerId = DeassignOrganisation(players_, LocalSide(), selection.organisation)) {
    SendOrgAssignments(LocalSide(), *playerId);
  }
  RefreshPlayersWindow();
  RefreshAssignmentsOnMap();
}

// The Commander's line needs no promotion.
void ModemMenu::OnPromote() {
  const AssignmentSelection selection = multiDialog_->Selection();
  if (!selection.HasPlayer() || selection.position == 1) return;
  // The swap is made in this roster first, and a failed one is not sent. The message carries only
  // position and side, for example 3 and 0, so it relies on the receivers' rosters having the same
  // order.
  if (!players_.SwapCommander(selection.position, selection.side)) return;
  sender_.SendActionMessage(CommanderAction::Encode(selection.position, selection.side));
  CommanderChanged();
}

// The host may also have handed its own command over, or taken it.
void ModemMenu::CommanderChanged() {
  EnableCommanderButtons(players_.IsCommanderOf(LocalSide(), session_.localPlayerId));
  RefreshPlayersWindow();
  RefreshRemoteState();
}

// The local player stays where it is: it changes sides with the Modes menu's side choice.
void ModemMenu::OnSwitchSide() {
  const AssignmentSelection selection = multiDialog_->Selection();
  if (!selection.HasPlayer()) return;
  const auto* node = players_.Players(selection.side).At(selection.position);
  // The roster may have no player at the selected position, so the node is tested before it is
  // read.
  if (!node || node->value.playerId == session_.localPlayerId) return;
  // Copied because EnterPlayer changes the roster this node belongs to, while the name and id are
  // still needed for the message.
  const NetworkPlayer player = node->value;
  // Sides are 0 and 1, so this gives the other one: 0 becomes 1 and 1 becomes 0.
  const int newSide = 1 - selection.side;
  RemoteContext context{Game(), session_, players_, *view_, sender_};
  // The player is entered here first; an error text ends the change before the other computers
  // hear of it.
  if (!EnterPlayer(context, player.name, newSide, player.playerId).error.empty()) return;
  sender_.SendActionMessage(SideChangeAction::Encode(newSide, player.playerId, player.name));
  // Moving a player can change who commands, so the local Commander buttons are worked out afresh.
  CommanderChanged();
  RefreshAssignmentsOnMap();
}
