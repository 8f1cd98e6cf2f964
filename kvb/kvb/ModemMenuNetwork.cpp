// Network play in the window: starting and leaving a session as host or caller, the
// session's notices, the ownership of units, the players' phase ends and the turn timer.
#include <chrono>
#include <string>

#include <wx/busyinfo.h>
#include <wx/event.h>

#include "common/addons/Logging.h"
#include "common/platform/MessageSink.h"
#include "common/xmfc/WaitCursor.h"
#include "kvb/kvb/MapView.h"
#include "kvb/kvb/ModemMenu.h"
#include "kvb/kvb/display/StackSearch.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/remote/FrameRemoteView.h"
#include "kvb/kvb/remote/IPAddressDialog.h"
#include "kvb/kvb/remote/KeyDialog.h"
#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/kvb/remote/NoticeBoxes.h"
#include "kvb/kvb/remote/PeerFactory.h"
#include "kvb/kvb/remote/PlayerDialog.h"
#include "kvb/kvb/remote/SessionNoticeSink.h"
#include "kvb/kvb/remote/TimerDialog.h"
#include "kvb/kvb/remote/UiThreadPeerSink.h"
#include "kvb/kvb/status/MapStatus.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/remote/ActionDispatcher.h"
#include "kvb/src/remote/ActionOpcode.h"
#include "kvb/src/remote/ControlIcon.h"
#include "kvb/src/remote/NetworkPortSetting.h"
#include "kvb/src/remote/PlayerActions.h"
#include "kvb/src/remote/RemoteTexts.h"
#include "kvb/src/remote/UnitOwnership.h"

namespace {

constexpr const char* kHostName = "Host";
constexpr const char* kCallerName = "Caller";
constexpr std::chrono::milliseconds kLastMinute{player_field::kMillisecondsPerMinute};

}  // namespace

void ModemMenu::BindNetworkCommands() {
  peerSink_ = std::make_unique<UiThreadPeerSink>(*this, [this](PeerEvent event) { OnPeerEvent(event); });
  noticeBoxes_ = std::make_unique<NoticeBoxes>(*this);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnDirectPlayHost(); }, kCmdNetworkHost);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnDirectPlayCaller(); }, kCmdNetworkCaller);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnSetTurnTimer(); }, kCmdMultiPlayerTimer);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnNewEncryptionKey(); }, kCmdNewEncryptionKey);
}

// ---- Starting and leaving a session ----

bool ModemMenu::NetworkCommandDone(ModemMode mode) {
  if (SpecialModeRefused()) return true;
  if (Mode() == mode) {
    LeaveOwnMode();
    return true;
  }
  // The other network mode is left first: one session at a time, and its port is free again.
  if (!IsNetworkMode()) return false;
  LeaveOwnMode();
  return IsNetworkMode();
}

void ModemMenu::OnDirectPlayHost() {
  if (NetworkCommandDone(ModemMode::NetworkHost)) return;
  PlayerDialog dialog(this, kHostName, true);
  if (dialog.ShowModal() != wxID_OK) return;
  session_.sameSide = true;
  const std::string name = dialog.Name();
  std::unique_ptr<DirectPlayPeer> peer =
      OpenSession(dialog.Password(), [&name](DirectPlayPeer& session) -> const char* {
        if (session.SetPlayerName(name) && session.Host(modem_text::kSessionName)) return nullptr;
        return modem_text::kErrorAsHost;
      });
  if (peer) StartNetworkMode(std::move(peer), ModemMode::NetworkHost, name);
}

void ModemMenu::OnDirectPlayCaller() {
  if (NetworkCommandDone(ModemMode::NetworkCaller)) return;
  PlayerDialog dialog(this, kCallerName, false);
  if (dialog.ShowModal() != wxID_OK) return;
  session_.sameSide = dialog.SameSide();
  IPAddressDialog address(this);
  if (address.ShowModal() != wxID_OK) return;
  const std::string name = dialog.Name();
  const std::string host = address.Address();
  std::unique_ptr<DirectPlayPeer> peer =
      OpenSession(dialog.Password(), [this, &name, &host](DirectPlayPeer& session) -> const char* {
        // The search and the connection wait for the host, each for a few seconds at most.
        const WaitCursor wait;
        const wxBusyInfo note(modem_text::kLookingForHost, this);
        if (session.SetPlayerName(name) && session.EnumerateHosts(host) && session.Connect()) return nullptr;
        return modem_text::kErrorAsCaller;
      });
  if (peer) StartNetworkMode(std::move(peer), ModemMode::NetworkCaller, name);
}

// A failure goes to the error log and, with the session's reason, to the player's message box.
std::unique_ptr<DirectPlayPeer> ModemMenu::OpenSession(const std::string& password,
                                                       const std::function<const char*(DirectPlayPeer&)>& establish) {
  PeerSettings settings;
  settings.port = ReadNetworkPort();
  settings.password = password;
  openingSink_ = peerSink_->NewSession();
  std::unique_ptr<DirectPlayPeer> peer = MakeNetworkPeer(*openingSink_, std::move(settings));
  const char* failure = modem_text::kErrorInitializing;
  if (peer && peer->Initialize()) failure = establish(*peer);
  if (!failure) return peer;
  Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdInfo, FWN_HERE, "%s: %s", failure,
      peer ? peer->LastError().c_str() : "no network session");
  // The session's reason tells a wrong password from a busy, full or unreachable host.
  const std::string reason = peer ? peer->LastReason() : std::string();
  ShowMessage(reason.empty() ? std::string(failure) : std::string(failure) + ":\n" + reason,
              std::string(modem_text::kDirectPlayErrorCaption));
  return nullptr;
}

// E-mail play, hot seat and recording give way to the session at once; their files are
// closed first, so that a recording in progress is kept.
void ModemMenu::StartNetworkMode(std::unique_ptr<DirectPlayPeer> peer, ModemMode mode, const std::string& name) {
  if (!IsNetworkMode() && Mode() != ModemMode::None) StopSpecialMode();
  CloseSession();
  peer_ = std::move(peer);
  sessionSink_ = std::move(openingSink_);
  peerSink_->Serve(*sessionSink_);
  sender_.SetTransport(peer_.get());
  session_.mode = mode;
  session_.localPlayerId = peer_->LocalPlayerId();
  const bool host = mode == ModemMode::NetworkHost;
  session_.hostPlayerId = peer_->HostPlayerId();
  session_.localSide = session_.sameSide ? 0 : 1;
  session_.vacatedSide = -1;
  vacatedSideTold_ = false;
  // A caller's own record arrives from the host later: the chat window, opened now, must
  // not wait for it to name the player.
  session_.localPlayerName = name;
  ResetPlayers(name);
  if (!host) sender_.SendActionMessage(JoinRequestAction::Encode(session_.localPlayerId, session_.localSide, name));
  wxCommandEvent showChat(wxEVT_MENU, kCmdCommunicationDialog);
  ProcessWindowEvent(showChat);
  ResetDisplay();
  UpdateStatusText();
}

// A caller may give its side's battle files a new key at any time; Cancel sends nothing.
void ModemMenu::OnNewEncryptionKey() {
  if (Mode() != ModemMode::NetworkCaller) {
    StatusError(modem_text::kKeysOnlyForCallers);
    return;
  }
  KeyDialog dialog(this, KeyDialog::kNetworkKey);
  if (dialog.ShowModal() == wxID_OK) SendEncryptionKey(dialog.Key());
}

void ModemMenu::SendEncryptionKey(const std::string& key) {
  sender_.SendActionMessage(EncryptionKeyAction::Encode(key));
}

void ModemMenu::CloseSession() {
  turnTimer_.Stop();
  sender_.SetTransport(nullptr);
  peer_.reset();
  sessionSink_.reset();
  peerSink_->ServeNone();
}

void ModemMenu::ResetPlayers(const std::string& name) {
  players_.Clear();
  view_->RefreshPlayers();
  session_.scrollToEnemyAction = true;
  RefreshRemoteState();
  if (Mode() != ModemMode::NetworkHost) return;
  RemoteContext context{Game(), session_, players_, *view_, sender_};
  EnterPlayer(context, name, session_.localSide, session_.localPlayerId);
  view_->EnableCommanderButtons(true);
  EnableHostButtons(true);
}

// ---- The session's notices, one queued item each ----

void ModemMenu::ShowNotice(const std::string& text, const std::string& caption) { noticeBoxes_->Show(text, caption); }

void ModemMenu::ShowMultiPlayerNotice(const std::string& text) {
  ShowNotice(text, std::string(remote_text::kMultiPlayerCaption));
}

void ModemMenu::OnPeerEvent(PeerEvent event) {
  if (!peer_) return;
  switch (event) {
    case PeerEvent::MessageReceived: OnRemoteMessage(); break;
    case PeerEvent::PlayerJoined: OnPlayerJoined(); break;
    case PeerEvent::HostMigrated: OnHostMigrated(); break;
    case PeerEvent::PlayerLeft: OnPlayerLeft(); break;
  }
}

void ModemMenu::OnRemoteMessage() {
  const std::optional<ReceivedMessage> message = peer_->PopMessage();
  if (!message) return;
  dispatcher_->DispatchActionMessage(message->text, MessageOrigin::Player(message->senderId));
}

// The host brings the newcomer up to date: the whole game (unless the start-up file still
// waits for the key) and every player it knows with its assignments. The newcomer's join
// request follows and enters it.
void ModemMenu::OnPlayerJoined() {
  const std::optional<PeerPlayer> player = peer_->PopPlayer();
  if (!player) return;
  SetStatusText(TextWithName(modem_text::kPlayerJoined, player->name).c_str());
  if (Mode() != ModemMode::NetworkHost) return;
  if (!StartupKeyPending()) poster_.SendGameStateTo(player->id);
  for (int side = 0; side < 2; ++side) {
    for (const NetworkPlayer& known : players_.Players(side)) {
      sender_.SendActionMessageTo(PlayerInfoAction::Encode(side, known.playerId, known.name), player->id);
      sender_.SendActionMessageTo(OrgAssignmentsAction::Encode(Game(), side, known.playerId, known.organisations),
                                  player->id);
    }
  }
}

// Every computer learns the new host's id; only the new host is told and becomes host.
void ModemMenu::OnHostMigrated() {
  session_.hostPlayerId = peer_->HostPlayerId();
  // "The host's side" is the new host's from now on, as the game states it sends assume.
  if (const std::optional<int> hostSide = players_.SideOf(session_.hostPlayerId)) {
    session_.sameSide = *hostSide == session_.localSide;
  }
  if (!peer_->IsHost()) return;
  ShowMultiPlayerNotice(modem_text::kNowTheHost);
  session_.mode = ModemMode::NetworkHost;
  EnableHostButtons(true);
  RefreshRemoteState();
  UpdateStatusText();
  TakeVacatedSide();
}

void ModemMenu::OnPlayerLeft() {
  const std::optional<PeerPlayer> player = peer_->PopPlayer();
  if (!player) return;
  const bool wasCommander = IsCommanderOf(session_.localSide);
  const std::optional<int> side = players_.SideOf(player->id);
  players_.RemovePlayer(player->id);
  view_->RefreshPlayers();
  view_->RefreshAssignments();
  ShowMultiPlayerNotice(TextWithName(modem_text::kPlayerLeft, player->name));
  if (side && players_.Players(*side).IsEmpty()) {
    session_.vacatedSide = *side;
    vacatedSideTold_ = false;
    TakeVacatedSide();
  }
  if (wasCommander || !IsCommanderOf(session_.localSide)) return;
  ShowMultiPlayerNotice(std::string(remote_text::kYouAreCommander));
  RefreshRemoteState();
  view_->EnableCommanderButtons(true);
}

// The side is played here from now on: its phases (on its turn the control is local), the
// computer's control of it (A/I menu) and the battle file are this computer's. A host killed
// mid-game makes the next player host only after the leaving, so the migration comes here too.
void ModemMenu::TakeVacatedSide() {
  if (vacatedSideTold_ || !HoldsVacatedSide(session_.vacatedSide)) return;
  vacatedSideTold_ = true;
  const int side = session_.vacatedSide;
  std::string told = TextWithName(modem_text::kSideVacated, SideName(side));
  if (Game().IsAutomaticWithFow(side)) {
    if (OnlyLocalPlayersRemain()) {
      ShowVacatedSide(side);
    } else {
      told += modem_text::kVacatedSideHidden;
    }
  }
  ShowMultiPlayerNotice(told);
  RefreshRemoteState();
  UpdateStatusText();
}

// The side's units were hidden from this computer's players; with nobody else left to keep
// them from, the player who now orders them sees them.
void ModemMenu::ShowVacatedSide(int side) {
  Game().SetFogOfWar(side, false);
  View().RedrawView();
  RefreshCurrentHex();
}

bool ModemMenu::OnlyLocalPlayersRemain() const {
  for (int side = 0; side < 2; ++side) {
    for (const NetworkPlayer& player : players_.Players(side)) {
      if (player.playerId != session_.localPlayerId) return false;
    }
  }
  return true;
}

// ---- Players and their units ----

bool ModemMenu::IsCommanderOf(int side) const {
  return players_.IsCommanderOf(side, session_.localPlayerId) || HoldsVacatedSide(side);
}

bool ModemMenu::HoldsVacatedSide(int side) const {
  return Mode() == ModemMode::NetworkHost && !IsReplaying() && session_.vacatedSide >= 0 &&
         side == session_.vacatedSide && players_.Players(side).IsEmpty();
}

bool ModemMenu::IsCommandingUnits(std::span<const int> positions, int x, int y) const {
  if (!IsNetworkMode()) return true;
  return UnitOwnership(players_, session_.localPlayerId).CommandsUnits(Game().unitStacks.At(x, y), positions);
}

bool ModemMenu::IsLocalPlayersUnit(const MapUnit& unit) const {
  return !IsNetworkMode() || UnitOwnership(players_, session_.localPlayerId).IsLocalPlayersUnit(unit) ||
         HoldsVacatedSide(ItemSide(unit.Organization()));
}

bool ModemMenu::IsCommandingHex(int x, int y) const {
  return CommandsAnyUnit(Game().unitStacks.At(x, y), [this](const MapUnit& unit) { return IsLocalPlayersUnit(unit); });
}

void ModemMenu::SendPlayerReady() {
  players_.MarkPlayerReady(session_.localPlayerId, session_.localSide);
  view_->RefreshPlayers();
  sender_.SendActionMessage(PlayerReadyAction::Encode(session_.localPlayerId));
}

// ---- The turn timer ----

void ModemMenu::OnSetTurnTimer() {
  if (!peer_) {
    StatusError(modem_text::kTimerNeedsNetwork);
    return;
  }
  if (Mode() != ModemMode::NetworkHost) {
    StatusError(modem_text::kOnlyHostSetsTimer);
    return;
  }
  TimerDialog dialog(this, session_.turnTimerMinutes);
  if (dialog.ShowModal() != wxID_OK) return;
  session_.turnTimerMinutes = dialog.Minutes();
  RefreshRemoteState();
  sender_.SendActionMessage(TurnTimerAction::Encode(session_.turnTimerMinutes));
}

// Only the Commander of the side with local control keeps the time; the last minute is
// warned of separately.
void ModemMenu::ArmTurnTimer() {
  turnTimer_.Stop();
  const int minutes = session_.turnTimerMinutes;
  if (!IsNetworkMode() || minutes == 0 || !IsSideCommander()) return;
  turnTimer_.Start(std::chrono::milliseconds((minutes - 1) * player_field::kMillisecondsPerMinute));
}

// The first expiry starts the last minute and tells every player; the second ends the phase
// as the Commander's "Next" would.
void ModemMenu::OnTurnTimerExpired() {
  turnTimer_.Stop();
  const int icon = StatusBar().ControlIconValue();
  if (icon == control_icon::kLocalLastMinute || icon == control_icon::kRemoteLastMinute) {
    EndPhase(true);
    return;
  }
  StatusBar().SetControlIcon(HasLocalControl() ? control_icon::kLocalLastMinute : control_icon::kRemoteLastMinute);
  turnTimer_.Start(kLastMinute);
  sender_.SendActionMessage(TimerWarningAction::Encode());
}
