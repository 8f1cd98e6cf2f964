/*
 * Builds the main window around one game object and runs it from construction to teardown. The
 * constructor makes the game and the sound objects, OnCreate adds the view, panel, options and
 * bars, and the first show after that ends the intro and calls RunStartup. Destroy saves the
 * options while the view still exists, and the destructor then deletes the view and panel ahead of
 * the game they refer to. The virtual hooks here hold the base share of the work, often nothing or
 * a plain true, for derived layers to build on.
 */
#include "kvb/kvb/ApplWindow.h"

#include <wx/utils.h>

#include "common/addons/Auxiliary.h"
#include "common/addons/GameSettings.h"
#include "common/addons/HelpManuals.h"
#include "common/addons/StartupValues.h"
#include "common/platform/MessageSink.h"
#include "common/xdx/SoundSoLoud.h"
#include "common/xdx/SplashSoLoud.h"
#include "common/xmfc/XCCurtain.h"
#include "common/xmfc/XCVideoDS.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/GameObjectStart.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/SoundPlayer.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/options/FrameOptionTargets.h"
#include "kvb/kvb/status/MapStatus.h"
#include "kvb/kvb/toolbar/FrameToolBar.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/support/EngineStartUp.h"

namespace {

// The document frame answers its own commands by the numbers of the command tables.
static_assert(static_cast<int>(kCmdNew) == kCommandFileNew && static_cast<int>(kCmdOpen) == kCommandFileOpen &&
              static_cast<int>(kCmdSave) == kCommandFileSave && static_cast<int>(kCmdSaveAs) == kCommandFileSaveAs &&
              static_cast<int>(kCmdExit) == kCommandFileExit);

// The title's sound table; what was wrong with it goes to the error log, and the entries
// it concerns keep safe values.
SoundTable ReadTitleSoundTable() {
  const GameFilePath file = GameFile(kSoundTableFolder, kSoundTableName);
  // When LocateFile finds nothing, the unlocated path is passed on, so LoadSoundTable is called
  // either way.
  SoundTableReading reading = LoadSoundTable(LocateFile(file.path).value_or(file.path));
  for (const std::string& problem : reading.problems) {
    Log(LogDestination::ErrorLog, false, LogKind::Warning, kLogIdFileData, FWN_HERE, "%s", problem.c_str());
  }
  return reading.table;
}

}  // namespace

ApplWindow::ApplWindow(bool campaign, int campaignSide)
    : XCWindow(kProgramCaption), soundNotices_(*this), movementSoundTimer_(this, kMovementSoundTimer),
      campaign_(campaign), campaignSide_(campaignSide) {
  FullScreenMap = false;
  ContinuousMode = false;
  // Made before the folders are read and the sound objects built, so a failure here throws before
  // any of that is done.
  game_ = CreateGameObject();
  soundsFolder_ = ReadProfileString("Install", "sounds", kDefaultSoundsFolder).c_str();
  musicFolder_ = ReadProfileString("Install", "music", kDefaultMusicFolder).c_str();
  backFolder_ = ReadProfileString("Install", "back", kDefaultBackFolder).c_str();
  videosFolder_ = ReadProfileString("Install", "videos", kDefaultVideosFolder).c_str();
  soundManager_ = std::make_unique<SoundSoLoud>(44100, kSoundBusCount, 16);
  // The player is given the manager, the folder names and the movement timer, so all of them must
  // be set up by this point.
  soundPlayer_ = std::make_unique<SoundPlayer>(
      *soundManager_, ReadTitleSoundTable(),
      SoundFolders{soundsFolder_.c_str(), musicFolder_.c_str(), backFolder_.c_str()}, ProgramSoundOptions(),
      movementSoundTimer_);
  Bind(wxEVT_SIZE, &ApplWindow::OnSize, this);
  Bind(wxEVT_KEY_DOWN, &ApplWindow::OnKeyDown, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent& event) { OnTimer(event.GetId()); });
  Bind(EVT_SOUND_ENDED, [this](wxThreadEvent& event) { soundPlayer_->SoundEnded(event.GetInt()); });
  // Startup runs once, on the first show after OnCreate has finished: created_ holds back earlier
  // shows and started_ later ones. CallAfter puts the work off until the show event has been
  // handled, and Update paints the window before the curtain over it goes.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown() || started_ || !created_) return;
    started_ = true;
    CallAfter([this] {
      Update();
      EndIntro();
      RunStartup();
    });
  });
  BindHiddenCommands();
}

ApplWindow::~ApplWindow() {
  // Both were built on *game_, which is a member and goes only after this body, so they are
  // deleted by hand first. Deleting a child also removes it from its parent, so the base
  // destructor does not delete it again. If OnCreate never ran, both pointers are null and the
  // deletes do nothing.
  delete mapView_;
  delete panel_;
  // The player works through the manager and so goes before it.
  soundPlayer_.reset();
  soundManager_.reset();
}

void ApplWindow::BindHiddenCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnToggleRoaming(); }, kCmdRoaming);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnContinuousMode(); }, kCmdContinuousMode);
  // The empty handler consumes the command, so it is not passed on to another handler.
  Bind(wxEVT_MENU, [](wxCommandEvent&) {}, kCmdNoAction);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnVerboseReports(); }, kCmdVerboseReports);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetMouseMode(!moveMode_); }, kCmdMouseMode);
  // The toolbar's mouse-mode button shows pressed while clicks fire, the roaming button
  // while the current hex follows the pointer.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(!IsMoveMode()); }, kCmdMouseMode);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(mapView_->roaming); }, kCmdRoaming);
}

// The order matters: the panel takes the view, and the option targets take the view and the sound
// player. created_ is set near the end, because the show handler and Destroy read it as a sign
// that these parts exist.
bool ApplWindow::OnCreate() {
  has3DArt_ = FileExists("Map/3DSymbols100.bmp") || FileExists("Map/3DSymbols100.png");
  mapView_ = new MapView(this, *game_);
  panel_ = new HexInfo(this, *game_, *mapView_);
  selectionListener_ = std::make_unique<ClassCallbackk<ApplWindow>>(this, &ApplWindow::SyncSelection);
  panel_->SetSelectionListener(selectionListener_.get());
  RegisterOptions();
  CreateStatusBar();
  CreateToolBar();
  BuildMenu();
  CreateChildDialogs();
  if (IntroOption() && !campaign_) PlayIntro();
  // Taken in a statement of its own: inside the condition below, a true OpenGettingStarted would
  // skip the call.
  const bool startedOption = TakeStartedOption();
  if (OpenGettingStarted || startedOption) OpenPdf("Started.pdf");
  InitializeSoundEngine();
  StartAudio();
  // Key events go to the window with the focus, which is the map view from here on, so it gets the
  // frame's key handler too.
  mapView_->Bind(wxEVT_KEY_DOWN, &ApplWindow::OnKeyDown, this);
  mapView_->SetFocus();
  ReapplyCursorOption();
  created_ = true;
  LayOut();
  return true;
}

// The intro: a black curtain over the desktop, the intro video when there is one, then
// the cover picture for two seconds, with its sound once the sound manager runs.
void ApplWindow::PlayIntro() {
  introCurtain_ = new XCCurtain(this);
  introCurtain_->Show();
  // The first of the two files that exists is played and the other is ignored; with neither, the
  // cover follows directly.
  for (const char* name : {"intro.wmv", "intro.avi"}) {
    const std::string video = std::string(videosFolder_.c_str()) + "/" + name;
    if (!FileExists(video)) continue;
    XCVideoDS player(introCurtain_, video);
    player.ShowModal();
    break;
  }
  // The cover may have sound, so with effects on the engine starts here, ahead of OnCreate's own
  // call. If the manager is not running afterwards, coverSound stays empty and the picture is
  // shown without it.
  if (ProgramSoundOptions().EffectsOn()) InitializeSoundEngine();
  const std::string cover = FileExists("Screens/cover.png") ? "Screens/cover.png" : "Screens/cover.bmp";
  std::optional<std::string> coverSound;
  if (soundManager_->IsRunning()) coverSound = std::string(soundsFolder_.c_str()) + "/cover.wav";
  {
    SplashSoLoud splash(introCurtain_, coverSound, cover, soundManager_.get(), std::chrono::milliseconds(2000));
    splash.ShowModal();
  }
  Raise();
  introCurtain_->GetEventHandler()->QueueEvent(new wxCloseEvent(wxEVT_CLOSE_WINDOW, introCurtain_->GetId()));
}

void ApplWindow::EndIntro() {
  // The pointer is null when no intro was played, as in a campaign or with the option off.
  if (!introCurtain_) return;
  // Hidden at once: its deletion waits for an idle moment, and the opening's phase box
  // comes first.
  introCurtain_->Hide();
  introCurtain_->Destroy();
  introCurtain_ = nullptr;
}

// The options' effects reach the view, the panel and the game: they go before those do.
void ApplWindow::RegisterOptions() {
  optionTargets_ = std::make_unique<FrameOptionTargets>(*this, *mapView_, *soundPlayer_);
  optionsStore_ = RegisterFrameOptions(optionTargets_->Targets());
  game_->SetRuleFlags(RuleFlagsOption());
}

void ApplWindow::CreateStatusBar() {
  statusBar_ = new MapStatus(this);
  SetStatusBar(statusBar_);
}

bool ApplWindow::Destroy() {
  // A repeated call skips the saving and goes straight to the base. The created_ test keeps a
  // window whose OnCreate did not finish from reading the zoom of a view that may not exist.
  if (!destroyed_) {
    destroyed_ = true;
    if (created_) {
      // When music is off for this run only, the saved choice is handed over along with the zoom.
      // Saving comes before the options are unregistered and their store is released.
      SaveFrameOptions(mapView_->Zoom(), musicOffForThisRun_ ? &savedMusicChoice_ : nullptr);
      UnregisterFrameOptions();
      optionsStore_.reset();
      DestroyChildDialogs();
    }
  }
  return XCWindow::Destroy();
}

// ---- Hooks ----

void ApplWindow::HideCommandWindows() {}

void ApplWindow::ResetDisplay() {
  mapView_->ClearHexHighlight();
  mapView_->ClearOverlay();
  // The game is reset before the title, status text and current hex are refreshed from it, and the
  // modified mark is cleared after the reset.
  game_->ResetControl();
  SetModified(false);
  ClearSightMark();
  RedrawChanges();
  HideCommandWindows();
  mapView_->RedrawView();
  SetTitle(FromAnsi(game_->title.c_str()));
  UpdateStatusText();
  RefreshCurrentHex();
}

void ApplWindow::ShowGameWindows(bool shown) {
  gameWindowsHidden_ = !shown;
  mapView_->Show(shown);
  LayOut();
}

void ApplWindow::ReleaseShownGame() {
  // The view exists only from OnCreate on, so an earlier call does nothing.
  if (HasView()) View().ForgetGame();
}

bool ApplWindow::GameOpened() {
  mapView_->ClearHexHighlight();
  mapView_->ClearOverlay();
  ClearSightMark();
  SetTurnMenuText();
  SetAIMenuText();
  mapView_->ResetView();
  HideCommandWindows();
  SetTitle(campaign_ ? wxString("Campaign Game") : FromAnsi(game_->title.c_str()));
  UpdateStatusText();
  RefreshCurrentHex();
  // Scrolling comes last, after ResetView, and centres the hex the game gives when no organisation
  // is named.
  const HexCoor forces = game_->LocateOrganization(nullptr);
  GoToHex(forces.x, forces.y, kCentreScroll);
  return true;
}

void ApplWindow::OrderOfBattleReplaced() {}

void ApplWindow::GameReadBack() {
  // A virtual call, so the layers list the new items before the map and panel are refreshed.
  OrderOfBattleReplaced();
  mapView_->RedrawView();
  RefreshCurrentHex();
}

// OnCreate and Destroy call these two as virtual functions, so a derived layer's dialogs are made
// and removed at the right moments.
void ApplWindow::CreateChildDialogs() {}
void ApplWindow::DestroyChildDialogs() {}

void ApplWindow::GetStatusText(CharString& text) { game_->StatusText(text); }

bool ApplWindow::EndPhase(bool /*decidedHere*/) { return true; }
bool ApplWindow::HasLocalControl() { return true; }
bool ApplWindow::RunStartup() { return true; }
bool ApplWindow::AdvancePhase() { return true; }
void ApplWindow::HideInfoDialogs() {}

// ---- Mouse mode ----

bool ApplWindow::IsMoveMode() const {
  // Under X the AltGr key is a key of its own and never reports Ctrl, so Ctrl alone inverts.
  return wxGetKeyState(WXK_CONTROL) ? !moveMode_ : moveMode_;
}

// The map cursor follows the mode.
void ApplWindow::SetMouseMode(bool moveMode) {
  // Only one earlier mode is kept. From move mode, SetMouseMode(false) saves true, and
  // RestoreMouseMode brings move mode back; a second SetMouseMode(false) in between saves false,
  // and the restore then stays in fire mode.
  savedMoveMode_ = moveMode_;
  moveMode_ = moveMode;
  ReapplyCursorOption();
}

void ApplWindow::RestoreMouseMode() {
  moveMode_ = savedMoveMode_;
  ReapplyCursorOption();
}

// ---- Keys, timers and hidden commands ----

void ApplWindow::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_LEFT: mapView_->LineLeft(); break;
    case WXK_UP: mapView_->LineUp(); break;
    case WXK_RIGHT: mapView_->LineRight(); break;
    case WXK_DOWN: mapView_->LineDown(); break;
    // Skipping lets other keys reach their usual handling, while the arrow keys end here and
    // scroll the map by a line.
    default: event.Skip(); break;
  }
}

void ApplWindow::OnTimer(int timerId) {
  // Other timer ids are ignored here; a derived layer with timers of its own overrides this and
  // passes the rest on.
  if (timerId == kMovementSoundTimer) soundPlayer_->MovementTimerElapsed();
}

void ApplWindow::OnToggleRoaming() { mapView_->roaming = !mapView_->roaming; }

void ApplWindow::OnContinuousMode() {
  // The value switches between 0 and 2: from 0 it becomes 2 and the global flag true, and from any
  // other value it returns to 0 and the flag to false. Both are set together so that they agree.
  continuousMode_ = continuousMode_ == 0 ? 2 : 0;
  ContinuousMode = continuousMode_ != 0;
  ShowMessage(continuousMode_ ? "Mode ON" : "Mode OFF", "Continuous Mode");
}

void ApplWindow::OnVerboseReports() {
  VerboseReports = !VerboseReports;
  ShowMessage(VerboseReports ? "Verbose reports ON" : "Verbose reports OFF", "Verbose Reports");
}
