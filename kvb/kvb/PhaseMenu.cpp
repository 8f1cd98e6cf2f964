#include "kvb/kvb/PhaseMenu.h"

#include <filesystem>
#include <system_error>

#include "common/addons/Auxiliary.h"
#include "common/addons/Logging.h"
#include "common/addons/StartupValues.h"
#include "common/platform/MessageSink.h"
#include "common/xdx/SplashSoLoud.h"
#include "common/xmfc/OkCancelQuestion.h"
#include "common/xmfc/WaitCursor.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/SoundPlayer.h"
#include "kvb/kvb/phase/PhaseDialog.h"
#include "kvb/kvb/phase/PhaseEndSave.h"
#include "kvb/kvb/phase/ScenarioEnd.h"
#include "kvb/kvb/remote/ModemTexts.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Scenario/PhaseReportLists.h"
#include "kvb/src/Units/state/ControlMode.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/tables/PdtTable.h"

namespace {

constexpr auto kVictoryScreenTime = std::chrono::milliseconds(2000);

// The path of a file the program names in the folder; empty, with the reason logged, when
// the name is refused.
std::string InFolder(const CharString& folder, const std::string& name) {
  const GameFilePath file = GameFile(folder.c_str(), name);
  if (!file.ok()) {
    Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE, "%s", file.error.c_str());
  }
  return file.path;
}

}  // namespace

PhaseMenu::PhaseMenu(bool campaign, int campaignSide)
    : StatusMenu(campaign, campaignSide), phaseBox_(new PhaseDialog(this, Game())) {
  // Turn "Next" by phases (Ctrl+N) and by turns share one handler.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnNext(); }, kCmdNextPhase);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnNext(); }, kCmdNextTurn);
}

void PhaseMenu::DestroyChildDialogs() {
  CloseVictoryScreen();
  phaseBox_->Destroy();
  phaseBox_ = nullptr;
  StatusMenu::DestroyChildDialogs();
}

// ---- The Turn command ----

void PhaseMenu::OnNext() {
  const int side = Game().turnState.side;
  const bool mayAdvance = HasLocalControl() || IsPbemAITurn();
  if (!mayAdvance || Game().ControlMode(side) == kAutomaticControl) {
    StatusError("Cannot advance phase while under Remote Control");
    return;
  }
  View().ClearHexHighlight();
  View().ClearOverlay();
  View().RedrawView();
  // Under command control the computer plays the phase and ends it itself; in network play
  // only on the Commander's computer, since only the Commander ends the side's phases. Any
  // other player of the side says he is ready, below.
  const bool sideMate = IsNetworkMode() && !IsSideCommander();
  if (Game().ControlMode(side) == kCommandControl && !sideMate) {
    StartAI();
    return;
  }
  if (ArrivalsKeepThePhase()) return;
  // A player of a side who is not its Commander is done; the Commander ends the phase.
  if (!IsSideCommander()) {
    if (IsNetworkMode()) SendPlayerReady();
    return;
  }
  if (OptionValue("ask") != 0 &&
      !AskOkCancel(this, "OK to advance to next turn/phase?", "Ask Before Advancing")) {
    return;
  }
  EndPhase(true);
}

// Arrived groups still to place come first in the Movement Phase: the player who closes
// their list with OK goes on placing them, and the phase stays.
bool PhaseMenu::ArrivalsKeepThePhase() {
  Control& game = Game();
  if (game.turnState.phase != kMovementPhase || game.ArrivedList(-1).Count() == 0) return false;
  return ShowArrivedForPlacing();
}

// ---- The end of a phase ----

bool PhaseMenu::EndPhase(bool decidedHere) {
  if (!StatusMenu::EndPhase(decidedHere)) return false;
  FinishPhase();
  // The other computers end the phase as this one did.
  if (decidedHere && !IsReplaying()) SendEndPhase();
  if (Game().StepPhase()) return AdvancePhase();
  EndScenario();
  return false;
}

void PhaseMenu::FinishPhase() {
  Control& game = Game();
  if (game.turnState.EndsGameTurn(game.GetPdtTable()->general.firstSide, TurnModeOf(game.ruleFlags))) {
    game.SetNations();
  }
  PhaseEndSaveInput input;
  input.autoSave = OptionValue("save") != 0;
  input.automaticSide = game.ControlMode(game.turnState.side) == kAutomaticControl;
  input.networkCaller = Mode() == ModemMode::NetworkCaller;
  input.replaying = IsReplaying();
  input.noSpecialMode = NoSpecialMode();
  input.continuousMode = ContinuousMode;
  input.saveDisabled = IsPbemSaveDisabled();
  switch (ChoosePhaseEndSave(input)) {
    case PhaseEndSave::BattleFile:
      SetFolder(savesFolder);
      OnFileSave();
      break;
    case PhaseEndSave::PerTurnFiles: SavePerTurnFiles(); break;
    case PhaseEndSave::None: break;
  }
  ClearSightMark();
  RedrawChanges();
  CancelMelee();
  HideCommandWindows();
}

void PhaseMenu::SavePerTurnFiles() {
  const TurnState& turn = Game().turnState;
  const PerTurnFileNames names =
      PerTurnFileNamesFor(Game().ScenarioName().c_str(), SideName(turn.side), PhaseName(turn.phase), turn.turn);
  const std::string battle = InFolder(savesFolder, names.battle);
  if (battle.empty()) return;
  SetFolder(savesFolder);
  SetPathName(battle);
  OnFileSave();
  const std::filesystem::path aiLog = LogFilePath(LogDestination::AiLog);
  std::error_code error;
  if (aiLog.empty() || !std::filesystem::is_regular_file(aiLog, error)) return;
  // The rename replaces a log of the same name, never anything outside the log folder.
  std::filesystem::rename(aiLog, aiLog.parent_path() / names.aiLog, error);
  if (error) {
    Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE, "cannot move %s: %s",
        aiLog.string().c_str(), error.message().c_str());
  }
}

// ---- The start of a phase ----

bool PhaseMenu::AdvancePhase() {
  if (!StatusMenu::AdvancePhase()) return false;
  // The control icon and the turn timer follow the new phase.
  RefreshRemoteState();
  RedrawCurrentHex();
  UpdateStatusText();
  View().RedrawView();
  SetModified(true);
  if (IsSideCommander() || IsPbemAITurn()) {
    Update();
    PhaseReportLists lists;
    CharString shown;  // empty when the computer plays the new side with fog of war
    {
      const WaitCursor wait;
      shown = StartNewPhase(lists);
      RedrawPhaseStart(lists);
    }
    UpdateStatusText();
    if (shown.Length() > 0) ShowCommandReport(shown, Game().turnState.side);
  }
  return ShowNewPhase();
}

// A side the computer plays with fog of war shows only the hexes the game marked; otherwise
// the hexes routed units passed through go as well. The changed hexes go in every case.
void PhaseMenu::RedrawPhaseStart(const PhaseReportLists& lists) {
  if (Game().IsAutomaticWithFow(Game().turnState.side)) {
    RedrawChanges();
  } else {
    View().RedrawHexes(lists.passedHexes);
  }
  View().RedrawHexes(lists.changedHexes);
  View().RefreshOverlay();
  RefreshCurrentHex();
}

// In e-mail play a phase of the opponent's turn belongs to its turn file, except the
// computer's defensive fire, which this computer plays at once, without asking.
bool PhaseMenu::ShowNewPhase() {
  phaseBox_->Finish(wxID_OK);
  SetPhaseMouseMode();
  const bool pbemAITurn = IsPbemAITurn();
  if (Mode() == ModemMode::PlayByEmail && !HasLocalControl() && !pbemAITurn) return true;
  if (HasLocalControl() && !ContinuousMode && !ShowPhaseBox()) return false;
  if (pbemAITurn && Game().ControlMode(Game().turnState.side) == kManualControl) {
    OnActivateAI();
  } else {
    StartAIIfComputerSide();
  }
  return true;
}

void PhaseMenu::SetPhaseMouseMode() {
  const int phase = Game().turnState.phase;
  SetMouseMode(phase == kMovementPhase || phase == kMeleePhase);
}

bool PhaseMenu::ShowPhaseBox() {
  phaseBox_->Refresh();
  return phaseBox_->ShowModal() == wxID_OK;
}

bool PhaseMenu::GameOpened() {
  if (!StatusMenu::GameOpened()) return false;
  completed_ = false;
  {
    const WaitCursor wait;
    CloseVictoryScreen();
    StartAudio();
  }
  SetPhaseMouseMode();
  return HasLocalControl() ? ShowPhaseBox() : true;
}

// ---- The end of the scenario ----

// The whole map shows, and both sides are the players' until another game opens.
void PhaseMenu::EndScenario() {
  completed_ = true;
  Control& game = Game();
  for (int side = 0; side < 2; ++side) game.SetManual(side);
  for (int side = 0; side < 2; ++side) game.SetFogOfWar(side, false);
  View().RedrawView();
  RefreshCurrentHex();
  const TurnState& turn = Game().turnState;
  ShowMessage(ScenarioEndMessage(turn.turn, turn.lastTurn), "Command Report");
  ShowVictoryScreen();
  OnVictory();
  EndPbemLocalControl();
}

void PhaseMenu::EndPbemLocalControl() {
  if (Mode() != ModemMode::PlayByEmail || HasLocalControl() || IsReplaying() || IsPbemAITurn()) return;
  ShowMessage(modem_text::kEndOfPbemLocalControl, modem_text::kPbemModeCaption);
  SaveTurnFile();
  if (IsCampaign()) CallAfter([this] { Close(); });
}

void PhaseMenu::ShowVictoryScreen() {
  const bool png = FileExists(std::string(screensFolder.c_str()) + "/draw.png");
  const VictoryScreenChoice choice = ChooseVictoryScreen(Game().Victory(), png);
  FinalVictoryLevel = choice.sideALevel;
  Sounds().StopMusic();
  Sounds().StopBack();
  CloseVictoryScreen();
  std::optional<std::string> sound;
  if (OptionValue("sound") != 0 || OptionValue("music") != 0 || OptionValue("back") != 0) {
    sound = std::string(SoundsFolder().c_str()) + "/" + choice.sound;
  }
  victoryScreen_ = new SplashSoLoud(this, sound, std::string(screensFolder.c_str()) + "/" + choice.picture,
                                    &SoundManager(), kVictoryScreenTime);
  victoryScreen_->Show();
}

void PhaseMenu::CloseVictoryScreen() {
  if (!victoryScreen_) return;
  victoryScreen_->Destroy();
  victoryScreen_ = nullptr;
}
