#include "kvb/kvb/ApplWindow.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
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
#include "common/xmfc/WaitCursor.h"
#include "common/xmfc/WxText.h"
#include "kvb/kvb/FrameLayout.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/GameObjectStart.h"
#include "kvb/src/view/overlay/HighlightData.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/SoundPlayer.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/options/FrameOptionTargets.h"
#include "kvb/kvb/reports/ReportDialog.h"
#include "kvb/kvb/status/MapStatus.h"
#include "kvb/kvb/toolbar/FrameToolBar.h"
#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/support/EngineStartUp.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/TitleTable.h"

namespace {

constexpr int kFogAreaRadius = 6;

// The document frame answers its own commands by the numbers of the command tables.
static_assert(static_cast<int>(kCmdNew) == kCommandFileNew && static_cast<int>(kCmdOpen) == kCommandFileOpen &&
              static_cast<int>(kCmdSave) == kCommandFileSave && static_cast<int>(kCmdSaveAs) == kCommandFileSaveAs &&
              static_cast<int>(kCmdExit) == kCommandFileExit);

wxMenu* BuildMenu(const std::vector<MenuNode>& entries) {
  auto* menu = new wxMenu();
  for (const MenuNode& entry : entries) {
    switch (entry.kind) {
      case MenuNode::Kind::Item:
        menu->Append(ToolkitCommandId(entry.id), FromAnsi(entry.label), FromAnsi(entry.prompt));
        break;
      case MenuNode::Kind::CheckItem:
        menu->AppendCheckItem(ToolkitCommandId(entry.id), FromAnsi(entry.label), FromAnsi(entry.prompt));
        break;
      case MenuNode::Kind::Separator: menu->AppendSeparator(); break;
      case MenuNode::Kind::Popup: menu->AppendSubMenu(BuildMenu(entry.children), FromAnsi(entry.label)); break;
    }
  }
  return menu;
}

wxMenuBar* BuildMenuBar(const MenuBarLayout& layout) {
  auto* bar = new wxMenuBar();
  for (const MenuNode& popup : layout) bar->Append(BuildMenu(popup.children), FromAnsi(popup.label));
  return bar;
}

bool FolderExists(const CharString& folder) { return LocateFile(folder.c_str()).has_value(); }

// The title's sound table; what was wrong with it goes to the error log, and the entries
// it concerns keep safe values.
SoundTable ReadTitleSoundTable() {
  const GameFilePath file = GameFile(kSoundTableFolder, kSoundTableName);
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
  game_ = CreateGameObject();
  soundsFolder_ = ReadProfileString("Install", "sounds", kDefaultSoundsFolder).c_str();
  musicFolder_ = ReadProfileString("Install", "music", kDefaultMusicFolder).c_str();
  backFolder_ = ReadProfileString("Install", "back", kDefaultBackFolder).c_str();
  videosFolder_ = ReadProfileString("Install", "videos", kDefaultVideosFolder).c_str();
  soundManager_ = std::make_unique<SoundSoLoud>(44100, kSoundBusCount, 16);
  soundPlayer_ = std::make_unique<SoundPlayer>(
      *soundManager_, ReadTitleSoundTable(),
      SoundFolders{soundsFolder_.c_str(), musicFolder_.c_str(), backFolder_.c_str()}, ProgramSoundOptions(),
      movementSoundTimer_);
  Bind(wxEVT_SIZE, &ApplWindow::OnSize, this);
  Bind(wxEVT_KEY_DOWN, &ApplWindow::OnKeyDown, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent& event) { OnTimer(event.GetId()); });
  Bind(EVT_SOUND_ENDED, [this](wxThreadEvent& event) { soundPlayer_->SoundEnded(event.GetInt()); });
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
  delete mapView_;
  delete panel_;
  soundPlayer_.reset();
  soundManager_.reset();
}

void ApplWindow::BindHiddenCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnToggleRoaming(); }, kCmdRoaming);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnContinuousMode(); }, kCmdContinuousMode);
  Bind(wxEVT_MENU, [](wxCommandEvent&) {}, kCmdNoAction);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnVerboseReports(); }, kCmdVerboseReports);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { SetMouseMode(!moveMode_); }, kCmdMouseMode);
  // The toolbar's mouse-mode button shows pressed while clicks fire, the roaming button
  // while the current hex follows the pointer.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(!IsMoveMode()); }, kCmdMouseMode);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(mapView_->roaming); }, kCmdRoaming);
}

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
  const bool startedOption = TakeStartedOption();
  if (OpenGettingStarted || startedOption) OpenPdf("Started.pdf");
  InitializeSoundEngine();
  StartAudio();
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
  for (const char* name : {"intro.wmv", "intro.avi"}) {
    const std::string video = std::string(videosFolder_.c_str()) + "/" + name;
    if (!FileExists(video)) continue;
    XCVideoDS player(introCurtain_, video);
    player.ShowModal();
    break;
  }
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
  if (!introCurtain_) return;
  // Hidden at once: its deletion waits for an idle moment, and the opening's phase box
  // comes first.
  introCurtain_->Hide();
  introCurtain_->Destroy();
  introCurtain_ = nullptr;
}

void ApplWindow::BuildMenu() {
  menuLayout_ = MainMenuLayout();
  MenuPruningInput input;
  input.campaign = campaign_;
  input.has3DArt = has3DArt_;
  input.musicFolderExists = FolderExists(musicFolder_);
  input.backgroundFolderExists = FolderExists(backFolder_);
  input.siegeTitle = IsSiegeTitle();
  input.hasArcherStakes = titleSwitches.hasArcherStakes;
  input.gameId = gameId;
  const MenuPruning pruning = MainMenuPruning(input);
  ApplyMenuPruning(menuLayout_, pruning);
  menuBar_ = BuildMenuBar(menuLayout_);
  SetMenuBar(menuBar_);
  if (pruning.musicOffForThisRun) {
    // Music is off for this run only: the player's own choice is what gets saved.
    musicOffForThisRun_ = true;
    savedMusicChoice_ = MusicOption();
    SetMusicOption(false);
  }
  SetAIMenuText();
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
  if (!destroyed_) {
    destroyed_ = true;
    if (created_) {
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
  SetModified(false);
  ClearSightMark();
  RedrawChanges();
  HideCommandWindows();
  mapView_->RedrawView();
  SetTitle(FromAnsi(game_->title.c_str()));
  UpdateStatusText();
  RefreshCurrentHex();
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
  const HexCoor forces = game_->LocateOrganization(nullptr);
  GoToHex(forces.x, forces.y, kCentreScroll);
  return true;
}

void ApplWindow::CreateChildDialogs() {}
void ApplWindow::DestroyChildDialogs() {}

void ApplWindow::GetStatusText(CharString& text) { game_->StatusText(text); }

bool ApplWindow::EndPhase(bool /*decidedHere*/) { return true; }
bool ApplWindow::HasLocalControl() { return true; }
bool ApplWindow::RunStartup() { return true; }
bool ApplWindow::AdvancePhase() { return true; }
void ApplWindow::HideInfoDialogs() {}

// ---- Current hex and redraws ----

void ApplWindow::SetCurrentHex(int x, int y) {
  mapView_->SetCurrentHex(x, y);
  panel_->SetHex(x, y);
  statusBar_->SetHexText(x, y);
}

void ApplWindow::ChangeCurrentHex(int x, int y) {
  const HexCoor current = mapView_->CurrentHex();
  if (current.x == x && current.y == y) return;
  SetCurrentHex(x, y);
}

void ApplWindow::RefreshCurrentHex() {
  const HexCoor current = mapView_->CurrentHex();
  panel_->SetHex(current.x, current.y);
  statusBar_->SetHexText(current.x, current.y);
}

void ApplWindow::SyncHexHighlight() {
  const int kind = mapView_->HexHighlights().Kind();
  if (kind != kHighlightCommandRange && kind != kHighlightReachableHexes && kind != kHighlightFireRange) return;
  const WaitCursor wait;
  HighlightData data(*game_, mapView_->CurrentHex(), SelectedPositions());
  if (kind == kHighlightCommandRange) {
    const CommandRangeChoice choice = data.CommandRange();
    mapView_->ShowCommandRange(choice.unit, choice.hex.x, choice.hex.y);
  } else if (kind == kHighlightReachableHexes) {
    mapView_->ShowReachableHexes(data.ReachableHexes());
  } else {
    mapView_->ShowFireRange(data.FireRange());
  }
  if (!data.Refusal().empty()) StatusError(data.Refusal().c_str());
}

// The panel's selection listener: the map view's selected-unit marks, the organisation
// highlight and the hex highlight follow the selection, and the game object learns its size.
void ApplWindow::SyncSelection() {
  const std::vector<int> positions = SelectedPositions();
  mapView_->SetSelectedUnits(positions);
  if (mapView_->overlay.Mode() == kOverlayOrganisation) RefreshUnitHighlight();
  SyncHexHighlight();
  game_->selectedUnitCount = static_cast<int>(positions.size());
}

// The panel's selected rows as the stack positions from 1 that the map view and the rules count.
std::vector<int> ApplWindow::SelectedPositions() const {
  std::vector<int> positions = panel_->SelectedRows();
  for (int& row : positions) ++row;
  return positions;
}

void ApplWindow::RefreshUnitHighlight() {
  const std::vector<int> rows = panel_->SelectedRows();
  if (rows.empty()) return;
  const HexCoor current = mapView_->CurrentHex();
  const UnitNode* node = game_->unitStacks.At(current.x, current.y).At(rows.front() + 1);
  if (node == nullptr || node->value.item == nullptr) return;
  const MapUnit& unit = node->value;
  if (game_->IsAutomaticWithFow(Nations().NationSide(unit.item->Nation()))) {
    mapView_->HighlightUnit(nullptr, nullptr);
    return;
  }
  mapView_->HighlightUnit(unit.Organization(), unit.item);
  panel_->Redraw();
}

void ApplWindow::RedrawCurrentHex() {
  mapView_->ClearSelectedUnits();
  const HexCoor current = mapView_->CurrentHex();
  mapView_->RedrawHex(current.x, current.y);
  RefreshCurrentHex();
}

void ApplWindow::SetCurrentHexSelect(int x, int y, const std::vector<int>& rows) {
  mapView_->SetCurrentHex(x, y);
  panel_->SetHexSelect(x, y, rows);
  statusBar_->SetHexText(x, y);
}

void ApplWindow::ClearFireMarks(int x1, int y1, int x2, int y2) {
  game_->currentFiringHex = HexCoor(-1, -1);
  game_->currentTargetHex = HexCoor(-1, -1);
  if ((game_->ruleFlags & kRulePhaseMode) != 0) {
    panel_->DeselectAll();
  } else {
    panel_->Redraw();
  }
  mapView_->RedrawLine(x1, y1, x2, y2);
  mapView_->RedrawHex(x1, y1);
  mapView_->RedrawHex(x2, y2);
}

void ApplWindow::ScrollToHex(int x, int y, int scrollRule) {
  SetCurrentHex(x, y);
  Update();
  mapView_->ScrollToHex(x, y, scrollRule);
}

void ApplWindow::GoToHex(int x, int y, int scrollRule) {
  ChangeCurrentHex(x, y);
  Update();
  mapView_->ScrollToHex(x, y, scrollRule);
}

void ApplWindow::RedrawHex(int x, int y) {
  const HexCoor current = mapView_->CurrentHex();
  const bool isCurrent = current.x == x && current.y == y;
  if (isCurrent) mapView_->ClearSelectedUnits();
  mapView_->RedrawHex(x, y);
  if (isCurrent) panel_->SetHex(x, y);
}

void ApplWindow::RedrawChanges() {
  LinkedList<HexCoor> changed;
  game_->CollectMarkedHexes(changed);
  game_->ClearUndo();
  mapView_->RedrawHexes(changed);
}

void ApplWindow::RedrawAfterMove(int x, int y) {
  SetModified(true);
  mapView_->RedrawHexAndNeighbours(x, y);
  RedrawFogAround(x, y, true);
  SetCurrentHex(x, y);
}

// Hexes whose look depends on the other side's spotting: a computer side that plays with
// fog of war shows its leaders and spotted units only as the player may see them.
void ApplWindow::RedrawFogAround(int x, int y, bool withArea) {
  const auto hiddenSide = [this](int hx, int hy) {
    const int side = game_->HexSide(hx, hy, 0);
    return game_->IsAutomaticWithFow(side);
  };
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbour;
    if (game_->grid.Neighbor(direction, x, y, neighbour) && hiddenSide(neighbour.x, neighbour.y) &&
        game_->HexHasLeader(neighbour.x, neighbour.y)) {
      mapView_->RedrawHex(neighbour.x, neighbour.y);
    }
  }
  if (!withArea) return;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  game_->grid.ClampBox(x, y, kFogAreaRadius, minX, maxX, minY, maxY);
  for (int hx = minX; hx <= maxX; ++hx) {
    for (int hy = minY; hy <= maxY; ++hy) {
      if (HexDistance(x, y, hx, hy) <= kFogAreaRadius && hiddenSide(hx, hy) && game_->EnemySpottedLevel(hx, hy) != 0) {
        mapView_->RedrawHex(hx, hy);
      }
    }
  }
}

// The hex that stopped the last line of sight is marked on the map until the next action.
void ApplWindow::ClearSightMark() {
  UpdateStatusText();
  const HexCoor blocking = game_->blockingHex;
  game_->blockingHex = HexCoor(-1, -1);
  if (blocking.x >= 0) mapView_->RedrawHex(blocking.x, blocking.y);
  mapView_->ShowHexText("", -1, -1, true);
}

void ApplWindow::CancelMelee() {
  const HexCoor defending = game_->melee.defendingHex;
  if (defending.x < 0) return;
  game_->ClearMelee();
  RedrawCurrentHex();
  mapView_->RedrawHexAndNeighbours(defending.x, defending.y);
}

// ---- Status line and menus ----

void ApplWindow::SetStatusText(const CharString& text) { wxFrame::SetStatusText(FromAnsi(text.c_str()), 0); }

void ApplWindow::UpdateStatusText() {
  CharString text;
  GetStatusText(text);
  SetStatusText(text);
}

void ApplWindow::StatusError(const CharString& text) {
  SetStatusText(text);
  if (mapView_->beep) wxBell();
}

void ApplWindow::SetTurnMenuText() {
  const TurnMenuText turn = TurnMenuTextFor(game_->ruleFlags);
  menuBar_->SetMenuLabel(1, turn.caption);
  ReplaceMenuItemId(turn.replacedId, turn.nextId);
  toolBar_->ReplaceButtonId(turn.replacedId, turn.nextId);
}

// The item keeps its place, its label and its kind and takes the new id.
void ApplWindow::ReplaceMenuItemId(int oldId, int newId) {
  wxMenu* menu = nullptr;
  wxMenuItem* item = menuBar_->FindItem(oldId, &menu);
  if (!item || !menu) return;
  const wxMenuItemList& items = menu->GetMenuItems();
  const int position = items.IndexOf(item);
  const wxString label = item->GetItemLabel();
  const wxItemKind kind = item->GetKind();
  menu->Destroy(item);
  menu->Insert(position, newId, label, wxEmptyString, kind);
  if (MenuNode* node = FindMenuItem(menuLayout_, oldId)) node->id = newId;
}

void ApplWindow::SetAIMenuText() {
  const std::vector<std::string> labels = AiMenuLabels(sideNames[0].c_str(), sideNames[1].c_str());
  for (int i = 0; i < static_cast<int>(labels.size()); ++i) {
    const int id = kCmdSideAManual + i;
    if (menuBar_->FindItem(id)) menuBar_->SetLabel(id, FromAnsi(labels[i]));
    if (MenuNode* node = FindMenuItem(menuLayout_, id)) node->label = labels[i];
  }
}

// ---- Reports ----

void ApplWindow::ShowReport(const CharString& text, const CharString& title, int x, int y) {
  if (game_->onMapResults) {
    mapView_->ShowHexText(text.c_str(), x, y, false);
    return;
  }
  if (!reportSettings_.ShowsReports()) return;
  ReportDialog dialog("ReportOKDialog", reportSettings_.Parent(), true);
  dialog.SetAutoClose(reportSettings_.AutoClose(), reportSettings_.Interval());
  dialog.SetText(text, title);
  dialog.ShowModal();
  Update();
}

void ApplWindow::PushReportSettings(wxWindow* parent, bool autoClose, int interval) {
  reportSettings_.Push(parent, autoClose, interval);
}

void ApplWindow::PopReportSettings() { reportSettings_.Pop(); }
int ApplWindow::SetReportInterval(int milliseconds) { return reportSettings_.SetInterval(milliseconds); }
void ApplWindow::RestoreReportInterval() { reportSettings_.RestoreInterval(); }

// Reports that arrive while one is open are dropped.
void ApplWindow::ShowCommandReport(const CharString& text, int side) {
  if (ContinuousMode || !commandReportFree_) return;
  commandReportFree_ = false;
  ReportDialog dialog("CommandDialog", this, true);
  dialog.SetText(text, CharString(SideName(side != 0 ? 1 : 0)) + " Command Report");
  dialog.ShowModal();
  commandReportFree_ = true;
}

// ---- Toolbar ----

// The toolbar is built at its size and with its button set; the client area follows.
void ApplWindow::SetToolBarType(int type) {
  toolBarType_ = type;
  CreateToolBar();
  LayOut();
}

void ApplWindow::SetToolBarCategory(int category) {
  toolBarCategory_ = category;
  CreateToolBar();
  LayOut();
}

// A new bar replaces the old one whole; its Next button sends the command the game's rules choose.
void ApplWindow::CreateToolBar() {
  toolBar_ = std::make_unique<FrameToolBar>(*this, toolBarType_, toolBarCategory_);
  const TurnMenuText turn = TurnMenuTextFor(game_->ruleFlags);
  toolBar_->ReplaceButtonId(turn.replacedId, turn.nextId);
}

// The static bar breaks at places that depend on the active window's state and the
// screen's width; without an active window it counts as maximized.
void ApplWindow::WrapToolBar(int cx) {
  ToolBarPlacement placement;
  placement.screenWidth = wxDisplay(0u).GetGeometry().width;
  wxWindow* active = wxGetActiveWindow();
  const auto* window = active ? dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(active)) : nullptr;
  if (window) {
    placement.maximized = window->IsMaximized();
  } else if (toolBar_->Shape().kind != ToolBarKind::Drawn) {
    Log(LogDestination::EngineLog, false, LogKind::Warning, kLogIdWindowPlacement, FWN_HERE,
        "in %s(), unable to get active window, by default assuming window placement SW_SHOWMAXIMIZED",
        FWN_FUNCTION_NAME);
  }
  toolBar_->Wrap(cx, placement);
}

// ---- Mouse mode ----

bool ApplWindow::IsMoveMode() const {
  // Under X the AltGr key is a key of its own and never reports Ctrl, so Ctrl alone inverts.
  return wxGetKeyState(WXK_CONTROL) ? !moveMode_ : moveMode_;
}

// The map cursor follows the mode.
void ApplWindow::SetMouseMode(bool moveMode) {
  savedMoveMode_ = moveMode_;
  moveMode_ = moveMode;
  ReapplyCursorOption();
}

void ApplWindow::RestoreMouseMode() {
  moveMode_ = savedMoveMode_;
  ReapplyCursorOption();
}

// ---- Sound ----

void ApplWindow::PlaySelectionMoveSound(int x, int y, std::span<const int> positions) {
  soundPlayer_->PlaySelectionMoveSound(*game_, x, y, positions);
}

void ApplWindow::PlayHexMovementSound(int x, int y) { soundPlayer_->PlayHexMovementSound(*game_, x, y); }

void ApplWindow::InitializeSoundEngine() { soundPlayer_->InitializeSoundEngine(soundNotices_); }

void ApplWindow::StartAudio() { soundPlayer_->StartAudio(); }

// The effects play one after another while the game goes on; each sound comes as its
// effect begins.
void ApplWindow::ShowFireEffect(const MapUnit& unit, int firerX, int firerY, int targetX, int targetY) {
  mapView_->RedrawView();
  if (ContinuousMode) return;
  FireScene scene{unit, {firerX, firerY}, {targetX, targetY}, {}};
  // The game's record of the fire names the unit hit when it is this fire's.
  if (game_->currentTargetHex == scene.targetHex) scene.target = game_->currentTargetUnit;
  SoundPlayer* sounds = soundPlayer_.get();
  const auto weapon = [sounds, unit] { sounds->PlayWeaponSound(unit, ShotSound::Weapon); };
  const auto explosion = [sounds, unit] { sounds->PlayWeaponSound(unit, ShotSound::Explosion); };
  CombatAnimator& animations = mapView_->Animations();
  const bool threeD = mapView_->Is3D();
  if (ProgramSoundOptions().EffectsOn() || threeD) {
    animations.AnimateFiring(scene, weapon);
  } else {
    animations.Then(weapon);
  }
  if (threeD) {
    animations.AnimateImpact(scene, explosion);
  } else {
    animations.Then(explosion);
  }
}

void ApplWindow::ShowFireEffectAt(int firerX, int firerY, int position, int targetX, int targetY) {
  if (const UnitNode* unit = UnitAtPosition(game_->unitStacks.At(firerX, firerY), position)) {
    ShowFireEffect(unit->value, firerX, firerY, targetX, targetY);
  }
}

void ApplWindow::ShowMeleeEffect(int x, int y) {
  soundPlayer_->PlayMeleeSound(*game_, x, y);
  if (mapView_->Is3D()) mapView_->Animations().AnimateMelee({x, y});
}

// ---- Layout ----

void ApplWindow::ToggleFullScreenMap() {
  FullScreenMap = !FullScreenMap;
  LayOut();
}

void ApplWindow::OnSize(wxSizeEvent&) {
  if (IsIconized()) return;
  LayOut();
}

// The status bar is outside the client area here and the toolbar across its top, so the
// layout starts under the toolbar and ends at the client area's bottom.
void ApplWindow::LayOut() {
  if (!mapView_ || !panel_ || !toolBar_) return;
  const wxSize client = GetClientSize();
  WrapToolBar(client.x);
  ClientLayoutInput input;
  input.width = client.x;
  input.height = client.y;
  input.toolBarBottom = toolBar_->Bottom();
  input.fullScreenMap = FullScreenMap;
  input.panelPosition = panel_->Position();
  const ClientLayout layout = LayOutClient(input);
  // A client area lower than the bars leaves the map and the panel no room, never less.
  const auto place = [](wxWindow& window, const ClientRect& rect) {
    window.SetSize(rect.x, rect.y, std::max(0, rect.width), std::max(0, rect.height));
  };
  place(*mapView_, layout.map);
  panel_->Show(layout.panelShown);
  if (layout.panel) place(*panel_, *layout.panel);
}

// ---- Keys, timers and hidden commands ----

void ApplWindow::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_LEFT: mapView_->LineLeft(); break;
    case WXK_UP: mapView_->LineUp(); break;
    case WXK_RIGHT: mapView_->LineRight(); break;
    case WXK_DOWN: mapView_->LineDown(); break;
    default: event.Skip(); break;
  }
}

void ApplWindow::OnTimer(int timerId) {
  if (timerId == kMovementSoundTimer) soundPlayer_->MovementTimerElapsed();
}

void ApplWindow::OnToggleRoaming() { mapView_->roaming = !mapView_->roaming; }

void ApplWindow::OnContinuousMode() {
  continuousMode_ = continuousMode_ == 0 ? 2 : 0;
  ContinuousMode = continuousMode_ != 0;
  ShowMessage(continuousMode_ ? "Mode ON" : "Mode OFF", "Continuous Mode");
}

void ApplWindow::OnVerboseReports() {
  VerboseReports = !VerboseReports;
  ShowMessage(VerboseReports ? "Verbose reports ON" : "Verbose reports OFF", "Verbose Reports");
}
