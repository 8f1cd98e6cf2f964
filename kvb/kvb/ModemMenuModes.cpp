// The Modes menu: switching the special modes on and off, their action logs, and the
// commands of network play, which refuse until a network session can be opened.
#include <string>

#include <wx/event.h>

#include "common/platform/MessageSink.h"
#include "common/xmfc/OkCancelQuestion.h"
#include "kvb/kvb/ModemMenu.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/kvb/remote/FramePbemHooks.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/remote/PbemTurnFlow.h"
#include "kvb/src/remote/RemoteTexts.h"

// Network host and caller are not bound here but in BindNetworkCommands; their check marks are
// kept here all the same, through the range bound last.
void ModemMenu::BindModeCommands() {
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnLoggedModeCommand(ModemMode::PlayByEmail); }, kCmdPlayByEmail);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnLoggedModeCommand(ModemMode::HotSeat); }, kCmdHotSeat);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnRecordBattle(); }, kCmdRecordBattle);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnResync(); }, kCmdResync);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { RestartReplay(); }, kCmdRestartReplay);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnPlaceTerminationBid(); }, kCmdPlaceTerminationBid);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OnRespondToBid(); }, kCmdRespondToTerminationBid);
  // This is a switch of its own and no mode, so neither SpecialModeRefused nor CanClose is asked.
  // ResetPlayers turns it on again when a network session starts.
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { session_.scrollToEnemyAction = !session_.scrollToEnemyAction; },
      kCmdScrollToEnemyAction);
  // One handler serves the whole range of ids, so a command whose id lies outside these two bounds
  // gets no check mark from OnUpdateModeCommand, even with a case in its switch.
  Bind(wxEVT_UPDATE_UI, &ModemMenu::OnUpdateModeCommand, this, kCmdNetworkHost, kCmdScrollToEnemyAction);
}

// The marks are read from the session state whenever wxWidgets asks, so code that changes the mode
// need not touch the menu.
void ModemMenu::OnUpdateModeCommand(wxUpdateUIEvent& event) {
  switch (event.GetId()) {
    case kCmdNetworkHost: event.Check(Mode() == ModemMode::NetworkHost); break;
    case kCmdNetworkCaller: event.Check(Mode() == ModemMode::NetworkCaller); break;
    case kCmdPlayByEmail: event.Check(Mode() == ModemMode::PlayByEmail); break;
    case kCmdHotSeat: event.Check(Mode() == ModemMode::HotSeat); break;
    case kCmdRecordBattle: event.Check(Mode() == ModemMode::Record); break;
    case kCmdScrollToEnemyAction: event.Check(session_.scrollToEnemyAction); break;
    default: break;
  }
}

// True means the command must stop, and the player has then been told why. NetworkCommandDone
// relies on it too.
bool ModemMenu::SpecialModeRefused() {
  if (IsCampaign()) {
    StatusError(modem_text::kNoModeInCampaign);
  } else if (IsReplaying()) {
    StatusError(modem_text::kNoModeInReplay);
  } else {
    return false;
  }
  return true;
}

// "Play by E-Mail" and "Two-Player Hot-Seat": each leaves its own mode, or starts it once the
// mode before has been left.
void ModemMenu::OnLoggedModeCommand(ModemMode mode) {
  // If EndSpecialMode returns false, the player kept the old mode and nothing new is started.
  if (SpecialModeRefused()) return;
  if (Mode() == mode) {
    LeaveOwnMode();
  } else if (EndSpecialMode()) {
    StartLoggedMode(mode);
  }
}

// Unlike the logged modes, recording does not leave another mode by itself: in hot seat, for
// example, the player is only told to switch that off first.
void ModemMenu::OnRecordBattle() {
  if (SpecialModeRefused()) return;
  if (Mode() == ModemMode::Record) {
    StopSpecialMode();
    RefreshRemoteState();
    return;
  }
  if (Mode() != ModemMode::None) {
    ShowMessage(modem_text::kToggleOffBeforeRecord, modem_text::kModemStateCaption);
    return;
  }
  // The session is changed only once recording has started, so a failed start leaves the mode at
  // None.
  if (!StartRecording()) return;
  session_.mode = ModemMode::Record;
  session_.sameSide = false;
  // The local side is the one not played by the computer: 1 if side 0 is automatic, otherwise 0.
  // If both are automatic it is 1.
  session_.localSide = Game().IsAutomaticWithFow(0) ? 1 : 0;
  LogOpenGame();
  RefreshRemoteState();
  UpdateStatusText();
}

// Works in each mode, recording included, but only on the local side's turn: with side 1 to move
// and local side 0 it refuses.
void ModemMenu::OnResync() {
  if (Mode() == ModemMode::None) {
    StatusError(modem_text::kResyncNeedsModem);
  } else if (Game().turnState.side != session_.localSide) {
    StatusError(modem_text::kResyncNeedsControl);
  } else {
    SendGameState();
  }
}

// If the player declines to close, the mode stays on. There is no return value, so
// NetworkCommandDone looks at the mode afterwards to learn whether it was left.
void ModemMenu::LeaveOwnMode() {
  if (CanClose()) {
    StopSpecialMode();
    ResetDisplay();
  }
  RefreshRemoteState();
  UpdateStatusText();
}

// True means the way is free for another mode. Recording stops without a question; in the other
// cases, None included, CanClose decides.
bool ModemMenu::EndSpecialMode() {
  switch (Mode()) {
    case ModemMode::None: return CanClose();
    case ModemMode::Record: StopSpecialMode(); return true;
    case ModemMode::NetworkHost:
    case ModemMode::NetworkCaller:
    case ModemMode::PlayByEmail:
    case ModemMode::HotSeat: break;
  }
  if (!CanClose()) return false;
  // Asked before StopSpecialMode, which sets the mode to None.
  const bool pbemOrHotSeat = IsPbemOrHotSeat();
  StopSpecialMode();
  // For a network mode StopSpecialMode has already reset the display.
  if (pbemOrHotSeat) ResetDisplay();
  return true;
}

// Call this only with a mode on: the last branch takes whatever is not a recording or a logged
// mode, None included, for a network session.
void ModemMenu::StopSpecialMode() {
  const ModemMode mode = Mode();
  session_.mode = ModemMode::None;
  if (mode == ModemMode::Record) {
    StopRecording();
  } else if (mode == ModemMode::PlayByEmail || mode == ModemMode::HotSeat) {
    // A failed close is only reported; the mode is off by then and stays off.
    if (!pbem_->CloseLog()) ShowMessage(modem_text::kErrorClosingReplay, std::string(remote_text::kModemErrorCaption));
  } else {
    CloseSession();
    ResetDisplay();
  }
  RefreshRemoteState();
}

// These two start their mode directly, without the refusals of OnLoggedModeCommand and without
// leaving a mode that is still on.
void ModemMenu::StartPbemLog() { StartLoggedMode(ModemMode::PlayByEmail); }
void ModemMenu::StartHotSeat() { StartLoggedMode(ModemMode::HotSeat); }

// On failure the display is left as it is, but a mode that OnLoggedModeCommand ended beforehand
// does not come back.
void ModemMenu::StartLoggedMode(ModemMode mode) {
  if (!pbem_->StartMode(mode)) {
    ShowMessage(std::string(remote_text::kLogOpenError), std::string(remote_text::kModemErrorCaption));
    return;
  }
  ResetDisplay();
  LogOpenGame();
  RefreshRemoteState();
  UpdateStatusText();
}

// A replay starts from the whole game as it stands when the log begins, when one is open.
void ModemMenu::LogOpenGame() {
  // A grid no wider than 1 counts as no open battle, and no game state is sent.
  if (Game().grid.Width() > 1) SendGameState();
}

// The side to move becomes the local one: if turnState.side is 1, side 1's name is announced and
// the local side is set to 1.
void ModemMenu::StartHotSeatGame() {
  const int phasing = Game().turnState.side;
  pbemHooks_->AnnounceHotSeatPlayer(phasing, TextWithName(remote_text::kReadyForPlayer, SideName(phasing)),
                                    remote_text::kHotSeatCaption);
  SetLocalSide(phasing);
}

void ModemMenu::ResetPbemLog() {
  if (!pbem_->ResetPbemLog()) {
    ShowMessage(std::string(remote_text::kLogOpenError), std::string(remote_text::kModemErrorCaption));
  }
}

// The caller keeps no battle file; an e-mail game that may not be saved asks before its
// changes go; a replay changes no file.
bool ModemMenu::CanClose() {
  // The order matters, as the first test that applies decides. False makes LeaveOwnMode and
  // EndSpecialMode keep the current mode.
  if (Mode() == ModemMode::NetworkCaller) return true;
  if (IsPbemSaveDisabled()) {
    // Without changes there is no question; with changes, Cancel returns false.
    return !IsModified() || AskOkCancel(this, modem_text::kExitWithoutSaving, modem_text::kSaveDisabledCaption);
  }
  if (IsReplaying()) return true;
  return OptionsMenu::CanClose();
}
