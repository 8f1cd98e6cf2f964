// Replays: a record of game actions played back on the frame's timer, one record a tick,
// at the chosen speed, with pause and Escape; and the recording of a battle.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <wx/event.h>

#include "common/addons/Auxiliary.h"
#include "common/platform/MessageSink.h"
#include "kvb/kvb/ModemMenu.h"
#include "kvb/kvb/files/GameFileDialog.h"
#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/kvb/remote/ReplaySpeeds.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/ActionDispatcher.h"
#include "kvb/src/remote/LogReplay.h"
#include "kvb/src/remote/PbemTurnFlow.h"
#include "kvb/src/remote/RemoteTexts.h"

namespace {

std::string ReplayErrorCaption() { return std::string(remote_text::kReplayErrorCaption); }

}  // namespace

void ModemMenu::BindReplayCommands() { Bind(wxEVT_CHAR_HOOK, &ModemMenu::OnReplayKey, this); }

void ModemMenu::OnReplayKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE && IsReplaying()) {
    StopReplay();
    return;
  }
  event.Skip();
}

void ModemMenu::OnTimer(int timerId) {
  OptionsMenu::OnTimer(timerId);
  if (timerId == kTurnTimer) OnTurnTimerExpired();
  if (timerId != kReplayTimer) return;
  replayTimer_.Stop();
  ReplayStep();
}

// ---- Playing back ----

bool ModemMenu::StartReplay(const std::filesystem::path& path, bool openView) {
  session_.openView = openView;
  session_.showReplayReports = true;
  if (!replay_->Open(path)) {
    ShowMessage(modem_text::kErrorOpeningReplay, ReplayErrorCaption());
    return false;
  }
  lastReplayPeriod_ = 0;
  replayPaused_ = false;
  RefreshRemoteState();
  UpdateStatusText();
  ArmReplayTimer(0);
  return true;
}

void ModemMenu::ArmReplayTimer(int milliseconds) { replayTimer_.Start(std::chrono::milliseconds(milliseconds)); }

// A record that does not read, or that the game refuses, ends the replay with its read
// error; the end of the log ends it as it should.
void ModemMenu::ReplayStep() {
  replayCursor_.reset();
  const ::ReplayStep step = replay_->Step();
  switch (step.status) {
    case ReplayStepStatus::Dispatched:
      UpdateStatusText();
      ScheduleReplayStep(step.pause);
      return;
    case ReplayStepStatus::Failed: ReplayReadError(step.reason); return;
    case ReplayStepStatus::Ended: EndReplay(); return;
  }
}

void ModemMenu::ScheduleReplayStep(int pause) {
  if (IsNetworkMode() || !IsReplaying()) return;
  lastReplayPeriod_ = pause;
  if (replayPaused_) return;
  if (pause != 0) replayCursor_.emplace();
  ArmReplayTimer(pause);
}

// The next step finds the replay closed and ends it.
void ModemMenu::ReplayReadError(const std::string& reason) {
  if (IsNetworkMode()) return;
  CloseReplay();
  ShowMessage(std::string(remote_text::kReplayReadError) + ": " + reason, ReplayErrorCaption());
  ArmReplayTimer(0);
}

// In e-mail play and hot seat the opponent's turn has been watched: the new turn begins.
void ModemMenu::EndReplay() {
  replayTimer_.Stop();
  ShowMessage(modem_text::kEndOfReplay, std::string(remote_text::kReplayCaption));
  if (!session_.showReplayReports) RestoreReportInterval();
  CloseReplay();
  std::error_code ignored;
  std::filesystem::remove(pbem_->LogPath(), ignored);
  if (IsPbemOrHotSeat()) ContinuePbemTurn(true, false);
  RefreshRemoteState();
  UpdateStatusText();
}

void ModemMenu::CloseReplay() {
  replay_->Close();
  replayPaused_ = false;
}

// ---- Speeds, pause and stop ----

void ModemMenu::SetReplaySpeed(int command) {
  const auto speed = std::find_if(kReplaySpeeds.begin(), kReplaySpeeds.end(),
                                  [command](const ReplaySpeed& each) { return each.command == command; });
  if (speed != kReplaySpeeds.end()) SetReplayPauses(speed->movePause, speed->firePause, speed->meleePause);
}

void ModemMenu::SetReplayPauses(int move, int fire, int melee) {
  dispatcher_->Pacing().SetPauses(move, fire, melee);
  if (replayPaused_) {
    replayPaused_ = false;
    ArmReplayTimer(lastReplayPeriod_);
  }
  UpdateStatusText();
}

void ModemMenu::ToggleReplayPause() {
  if (replayPaused_) {
    ArmReplayTimer(lastReplayPeriod_);
  } else {
    replayCursor_.reset();
    replayTimer_.Stop();
  }
  replayPaused_ = !replayPaused_;
  UpdateStatusText();
}

// Outside e-mail and hot-seat play the replay stays open, stopped: "Restart Replay" goes on.
void ModemMenu::StopReplay() {
  replayCursor_.reset();
  replayTimer_.Stop();
  replayPaused_ = false;
  if (!session_.showReplayReports) RestoreReportInterval();
  if (IsPbemOrHotSeat()) {
    CloseReplay();
    ContinuePbemTurn(true, false);
  }
  RefreshRemoteState();
  UpdateStatusText();
}

void ModemMenu::RestartReplay() {
  if (Mode() != ModemMode::None) {
    StatusError(modem_text::kNoRestartInMode);
  } else if (!IsReplaying()) {
    StatusError(modem_text::kNoReplayOpen);
  } else {
    replayPaused_ = false;
    ArmReplayTimer(0);
    UpdateStatusText();
  }
}

// ---- Recording ----

bool ModemMenu::StartRecording() {
  SetFolder(kSavesFolder);
  const std::optional<CharString> path = ChooseGameFile(this, FileDialogMode::Save, RecordFileType());
  if (!path) return false;
  recording_ = RecordingFile::Start(path->str(), GameHome());
  if (!recording_) {
    ShowMessage(modem_text::kErrorOpeningReplay, ReplayErrorCaption());
    return false;
  }
  sender_.SetLog(&recording_->Log());
  return true;
}

void ModemMenu::StopRecording() {
  sender_.SetLog(nullptr);
  if (!recording_) return;
  if (const std::optional<std::string> problem = recording_->Finish()) {
    ShowMessage(std::string(modem_text::kErrorClosingReplay) + ": " + *problem,
                std::string(remote_text::kModemErrorCaption));
  }
  recording_.reset();
}

// The record so far reaches its file with every save of the battle; the recording goes on.
void ModemMenu::SaveRecording() {
  if (!recording_) return;
  if (const std::optional<std::string> problem = recording_->Save()) {
    ShowMessage(std::string(modem_text::kErrorSavingRecord) + ": " + *problem,
                std::string(remote_text::kModemErrorCaption));
  }
}
