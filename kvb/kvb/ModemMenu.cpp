#include "kvb/kvb/ModemMenu.h"

#include <string>

#include <wx/event.h>

#include "common/platform/MessageSink.h"
#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/kvb/remote/FrameRemoteView.h"
#include "kvb/kvb/remote/MultiDialog.h"
#include "kvb/kvb/remote/NoticeBoxes.h"
#include "kvb/kvb/remote/RemoteStatusSuffix.h"
#include "kvb/kvb/remote/SessionNoticeSink.h"
#include "kvb/kvb/remote/UiThreadPeerSink.h"
#include "kvb/kvb/reports/ReportDialog.h"
#include "kvb/kvb/status/MapStatus.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/ForcesTables.h"
#include "kvb/src/remote/ActionDispatcher.h"
#include "kvb/src/remote/ControlIcon.h"
#include "common/addons/Auxiliary.h"
#include "kvb/kvb/remote/FramePbemHooks.h"
#include "kvb/src/remote/LogReplay.h"
#include "kvb/src/remote/PbemFixedKey.h"
#include "kvb/src/remote/PbemTurnFlow.h"
#include "kvb/src/remote/PhaseStartMessages.h"
#include "kvb/src/remote/PlayerActions.h"
#include "kvb/src/remote/RemoteTexts.h"

ModemMenu::ModemMenu(bool campaign, int campaignSide)
    : OptionsMenu(campaign, campaignSide),
      poster_(Game(), session_, sender_),
      view_(std::make_unique<FrameRemoteView>(*this)),
      replayTimer_(this, kReplayTimer),
      turnTimer_(this, kTurnTimer) {
  dispatcher_ = std::make_unique<ActionDispatcher>(RemoteContext{Game(), session_, players_, *view_, sender_});
  replay_ = std::make_unique<LogReplay>(*dispatcher_, session_, Game());
  pbemHooks_ = std::make_unique<FramePbemHooks>(*this);
  pbem_ =
      std::make_unique<PbemTurnFlow>(Game(), session_, sender_, poster_, *pbemHooks_, GameHome(), ReadPbemFixedKey());
  BindModeCommands();
  BindReplayCommands();
  BindPlayerCommands();
  BindNetworkCommands();
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    event.Skip();
    ReportSendFailure();
  });
}

// A game action that did not reach the log or the other player leaves the games apart: the
// player is told once, when the window is idle again after the command that sent it.
void ModemMenu::ReportSendFailure() {
  const std::string error = sender_.TakeError();
  if (!error.empty()) ShowMessage(modem_text::kActionNotSent + error, std::string(remote_text::kModemErrorCaption));
}

ModemMenu::~ModemMenu() = default;

bool ModemMenu::HasLocalControl() {
  const bool local = ::HasLocalControl(session_, Game()) || HoldsVacatedSide(Game().turnState.side);
  Game().localControl = local;
  return local;
}

bool ModemMenu::IsSideCommander() {
  return HasLocalControl() &&
         (!IsNetworkMode() || IsCommanderOf(session_.localSide) || HoldsVacatedSide(Game().turnState.side));
}

// Outside remote play and when recording every side is played here, and so it is in hot
// seat, where the players take turns at this computer.
bool ModemMenu::IsLocalSide(int side) const {
  if (NoSpecialMode() || Mode() == ModemMode::HotSeat) return true;
  return side == session_.localSide || HoldsVacatedSide(side);
}

// In network play the players of this computer's side move with it, and the others are told
// to swap their lists as well.
void ModemMenu::SetLocalSide(int side) {
  const bool changed = side != session_.localSide;
  session_.localSide = side;
  if (changed && IsNetworkMode()) {
    players_.SwapSidePlayerLists();
    sender_.SendActionMessage(SidesSwappedAction::Encode());
    RefreshPlayersWindow();
  }
  RefreshRemoteState();
}

bool ModemMenu::IsPbemAITurn() const { return ::IsPbemAITurn(session_, Game()); }
bool ModemMenu::IsPbemSaveDisabled() const { return pbem_->IsSaveDisabled(); }

// ---- Turn files ----

void ModemMenu::ReportTurnProblem(const std::string& problem) {
  ShowMessage(problem, std::string(remote_text::kPbemCaption));
}

bool ModemMenu::WritePbemSections(std::ostream& out) {
  const std::optional<TurnFileProblem> problem = pbem_->WritePbemSections(out);
  if (problem) ReportTurnProblem(problem->Text());
  return !problem;
}

// A replay the player chose plays on the frame's timer; its end takes the turn over. A
// replay that cannot start takes the turn over at once, as when the player declines it.
DocumentRead ModemMenu::ReadPbemSections(std::istream& in, std::string& refusal) {
  const PbemReadResult read = pbem_->ReadPbemSections(in);
  switch (read.outcome) {
    case PbemReadOutcome::Refused: refusal = read.problem.Text(); return DocumentRead::BadData;
    case PbemReadOutcome::NotTakenOver: return DocumentRead::RefusedAndTold;
    case PbemReadOutcome::ReplayChosen:
      if (!StartReplay(pbem_->LogPath(), false)) {
        StartAudio();
        ContinuePbemTurn(true, true);
      }
      break;
    case PbemReadOutcome::TakenOver: break;
  }
  RefreshRemoteState();
  UpdateStatusText();
  return DocumentRead::Read;
}

// A game state that does not read puts the game before back with new items.
bool ModemMenu::ContinuePbemTurn(bool newTurn, bool resetView) {
  const std::optional<TurnFileProblem> problem = pbem_->ContinuePbemTurn(newTurn, resetView);
  if (problem) {
    GameReadBack();
    ReportTurnProblem(problem->Text());
  }
  RefreshRemoteState();
  UpdateStatusText();
  return !problem;
}

// A key the host did not wait for is only announced there, on the status line: a box would
// hold the host's player up for a notice that asks nothing of him.
void ModemMenu::EncryptionKeyReceived() {
  if (Mode() == ModemMode::NetworkHost) SetStatusText(modem_text::kNewKeyReceived);
}

// ---- The game actions ----

void ModemMenu::PostUnitOrder(int x, int y) { poster_.PostUnitOrder({x, y}); }
void ModemMenu::PostHexUnits(int x, int y) { poster_.PostHexUnits({x, y}); }
void ModemMenu::PostHexUnitsWithSpotting(int x, int y) { poster_.PostHexUnitsWithSpotting({x, y}); }
void ModemMenu::PostHexListAndRemovals(std::span<const HexCoor> hexes) { poster_.PostHexListAndRemovals(hexes); }
void ModemMenu::PostMove(int fromX, int fromY, int toX, int toY) { poster_.PostMove({fromX, fromY}, {toX, toY}); }

// A position that names no unit (the firer left the stack) sends nothing: there is no fire
// record to make.
void ModemMenu::PostFire(int position, int x, int y, int targetX, int targetY) {
  if (const UnitNode* unit = UnitAtPosition(Game().unitStacks.At(x, y), position)) {
    poster_.PostFire(unit->value, {x, y}, {targetX, targetY});
  }
}

void ModemMenu::PostReport(const CharString& report, int x, int y) { poster_.PostReport({x, y}, report.str()); }
void ModemMenu::PostRemovedUnitsAndTotals() { poster_.PostRemovedUnitsAndTotals(); }
void ModemMenu::PostHexControl(int x, int y) { poster_.PostHexControl({x, y}); }
void ModemMenu::PostMelee(int x, int y) { poster_.PostMelee({x, y}); }
void ModemMenu::PostReinforcementPlaced(int position, int x, int y) {
  poster_.PostReinforcementPlaced(position, {x, y});
}
void ModemMenu::SendEndPhase() { poster_.SendEndPhase(); }

void ModemMenu::SendGameState() { poster_.SendGameState(); }
void ModemMenu::SendOpenedScenario(const PhaseReportLists& lists) { PostOpenedScenario(poster_, lists); }

CharString ModemMenu::StartNewPhase(PhaseReportLists& lists) { return StartPhaseAndPost(Game(), poster_, lists); }

// ---- State shown by the frame ----

void ModemMenu::RefreshRemoteState() {
  if (!HasView()) return;
  int icon = control_icon::kNoRemotePlay;
  if (Mode() != ModemMode::None) icon = HasLocalControl() ? control_icon::kLocalControl : control_icon::kRemoteControl;
  StatusBar().SetControlIcon(icon);
  ArmTurnTimer();
}

void ModemMenu::GetStatusText(CharString& text) {
  OptionsMenu::GetStatusText(text);
  RemoteStatusState state;
  state.mode = Mode();
  state.completed = session_.pbemCompleted;
  state.replaying = session_.replaying;
  state.paused = replayPaused_;
  state.movePause = dispatcher_->Pacing().MovePause();
  state.localTurn = Game().turnState.side == session_.localSide;
  text = text + RemoteStatusSuffix(state).c_str();
}

void ModemMenu::CreateChildDialogs() {
  OptionsMenu::CreateChildDialogs();
  reportWindow_ = new ReportDialog(false);
  reportWindow_->Create("ReportOkDialog", this);
}

void ModemMenu::DestroyChildDialogs() {
  if (Mode() == ModemMode::Record) StopRecording();
  DestroyPlayerWindows();
  if (reportWindow_) reportWindow_->Destroy();
  reportWindow_ = nullptr;
  OptionsMenu::DestroyChildDialogs();
}

// The window shows each report as it comes, under the template's caption.
void ModemMenu::ShowInReportWindow(const std::string& text) {
  if (reportWindow_) reportWindow_->SetText(CharString(text.c_str()), CharString());
}

void ModemMenu::DocumentWritten() {
  OptionsMenu::DocumentWritten();
  pbem_->TurnFileWritten();
  SaveRecording();
}

// The Commanders hold everything again in the game just read.
void ModemMenu::OrderOfBattleReplaced() {
  OptionsMenu::OrderOfBattleReplaced();
  for (int side = 0; side < 2; ++side) players_.ResetSideAssignments(Game(), side);
  if (multiDialog_) multiDialog_->RefillTrees();
}

bool ModemMenu::GameOpened() {
  RefreshRemoteState();
  return OptionsMenu::GameOpened();
}

bool ModemMenu::EndPhase(bool decidedHere) {
  if (!OptionsMenu::EndPhase(decidedHere)) return false;
  players_.ClearReadyFlags(Game().turnState.side);
  RefreshPlayersWindow();
  return true;
}
