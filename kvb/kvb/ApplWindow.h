#pragma once

#include <memory>
#include <span>
#include <vector>

#include "common/addons/CharString.h"
#include "common/xdx/WindowSoundNotices.h"
#include "common/xmfc/XCWindow.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/FrameTimer.h"
#include "kvb/kvb/MainMenuLayout.h"
#include "kvb/kvb/MapView.h"
#include "kvb/kvb/reports/ReportSettings.h"

class Callbackk;
class Control;
class FrameOptionTargets;
class FrameToolBar;
class HexInfo;
class MapStatus;
class SoundPlayer;
class SoundSoLoud;
class XCCurtain;
class wxKeyEvent;
class wxMenuBar;
class wxSizeEvent;
struct MapUnit;

// The base of the main window's chain of menu layers. It owns the large objects of the
// running program (the game object, the map view, the hex information panel, the sound
// manager), builds the window (menu, bars, panel, layout) and offers the layers above the
// services they share and the hooks through which they cooperate. An override of a hook
// calls its base first and adds its own work. Its sources by topic: ApplWindow.cpp (building,
// hooks, mouse mode, keys), ApplWindowHexes.cpp, ApplWindowBars.cpp and ApplWindowEffects.cpp.
class ApplWindow : public XCWindow {
public:
  // The media folders' defaults, replaced by the settings' "Install" section.
  static constexpr const char* kDefaultSoundsFolder = "Media";
  static constexpr const char* kDefaultMusicFolder = "Music";
  static constexpr const char* kDefaultBackFolder = "Background";
  static constexpr const char* kDefaultVideosFolder = "Media";
  static constexpr int kMovementSoundTimer = 9;

  // Builds the game object first: when that fails the player is told and StartupFailure
  // is thrown (see GameObjectStart.h).
  ApplWindow(bool campaign, int campaignSide);
  ~ApplWindow() override;

  // Builds the window's parts after construction; false when the frame cannot be used.
  virtual bool OnCreate();
  // Saves the options and removes the modeless dialogs before the window goes.
  bool Destroy() override;

  // The layers' hooks.
  virtual void HideCommandWindows();
  virtual void ResetDisplay();
  virtual bool GameOpened();
  // A read replaced the order of battle, whether it opened a game or put the game open
  // before back with new items: every window that lists its items lists them afresh.
  virtual void OrderOfBattleReplaced();
  virtual void CreateChildDialogs();
  virtual void DestroyChildDialogs();
  virtual void GetStatusText(CharString& text);
  virtual bool EndPhase(bool decidedHere);
  virtual bool HasLocalControl();
  virtual bool RunStartup();
  virtual bool AdvancePhase();
  virtual void HideInfoDialogs();

  // Current hex, selection and redraws.
  void SetCurrentHex(int x, int y);
  void ChangeCurrentHex(int x, int y);
  // The panel and the status line follow the current hex, and so does the data of the hex
  // highlight on.
  void RefreshCurrentHex();
  // A read failed and put the game open before back: the windows list its new items, and
  // the map and the panel are drawn afresh without the highlight of the old ones.
  void GameReadBack();
  // Computes and sends the data of the hex highlight on (command range, reachable hexes,
  // fire range) for the current hex and its selected units; a refusal goes to the status line.
  void SyncHexHighlight();
  void RedrawCurrentHex();
  // Shows or hides the map and the hex panel (hot seat hides them while the next player is
  // called to the computer).
  void ShowGameWindows(bool shown);
  // Makes the hex current in the view, the panel and the status line with the units of the
  // 0-based rows selected; the highlights follow the selection.
  void SetCurrentHexSelect(int x, int y, const std::vector<int>& rows);
  // After a fire: the game forgets its fire marks, the panel is refreshed (cleared of its
  // selection when the turn is played in phases) and the fire line and both hexes redrawn.
  void ClearFireMarks(int x1, int y1, int x2, int y2);
  // The panel's selection listener: what follows the selected units is brought up to date.
  void SyncSelection();
  std::vector<int> SelectedPositions() const;
  // The map's organisation highlight on the first selected unit.
  void RefreshUnitHighlight();
  void ScrollToHex(int x, int y, int scrollRule);
  void GoToHex(int x, int y, int scrollRule);
  void RedrawHex(int x, int y);
  void RedrawChanges();
  void RedrawAfterMove(int x, int y);
  void RedrawFogAround(int x, int y, bool withArea);
  void ClearSightMark();
  void CancelMelee();

  // Status line and menus.
  MapStatus& StatusBar() const { return *statusBar_; }
  void SetStatusText(const CharString& text);
  void UpdateStatusText();
  void StatusError(const CharString& text);
  void SetTurnMenuText();
  void SetAIMenuText();

  // The mouse's move or fire mode; holding Ctrl (not AltGr) inverts it.
  bool IsMoveMode() const;
  void SetMouseMode(bool moveMode);
  void RestoreMouseMode();

  // The movement sound of the unit of the highest kind among the selected units, or in the hex.
  void PlaySelectionMoveSound(int x, int y, std::span<const int> positions);
  void PlayHexMovementSound(int x, int y);
  // Sound: starts the sound manager and applies the stored volumes; then the music and
  // background sounds, each when its option is on.
  void InitializeSoundEngine();
  void StartAudio();
  // The map view is redrawn; then, unless the frame runs in continuous mode, the unit's
  // weapon sound, the firing, its explosion and the impact at the target, in turn after
  // the effects already playing.
  void ShowFireEffect(const MapUnit& unit, int firerX, int firerY, int targetX, int targetY);
  // The same for the unit at the 1-based stack position of the firer's hex.
  void ShowFireEffectAt(int firerX, int firerY, int position, int targetX, int targetY);
  // The melee sound of the hex, and the melee in a 3D view.
  void ShowMeleeEffect(int x, int y);

  // Result reports: in a box on the map at the hex when the player chose results on the
  // map, else in a report window under the current report settings.
  void ShowReport(const CharString& text, const CharString& title, int x, int y);
  // The report settings for a while (see ReportSettings).
  void PushReportSettings(wxWindow* parent, bool autoClose, int interval);
  void PopReportSettings();
  int SetReportInterval(int milliseconds);
  void RestoreReportInterval();
  const ReportSettings& CurrentReportSettings() const { return reportSettings_; }
  // A side's command report; none in continuous mode, and none while one is open.
  void ShowCommandReport(const CharString& text, int side);

  // The toolbar's size and button set (see the "toolbartype" and "toolbarcategory" options).
  void StoreToolBarType(int type) { toolBarType_ = type; }
  void StoreToolBarCategory(int category) { toolBarCategory_ = category; }
  void SetToolBarType(int type);
  void SetToolBarCategory(int category);
  int ToolBarType() const { return toolBarType_; }
  int ToolBarCategory() const { return toolBarCategory_; }
  // The toolbar as it is built now.
  FrameToolBar& ToolBar() const { return *toolBar_; }

  void ToggleFullScreenMap();
  // Lays the client area out for its current size.
  void LayOut();

  Control& Game() const { return *game_; }
  MapView& View() const { return *mapView_; }
  bool HasView() const { return mapView_ != nullptr; }
  // A read replaces the game's order of battle even when it fails (the old game is read
  // back then), so the map must hold nothing of it before the opening's first message.
  void ReleaseShownGame();
  HexInfo& Panel() const { return *panel_; }
  SoundPlayer& Sounds() const { return *soundPlayer_; }
  SoundSoLoud& SoundManager() const { return *soundManager_; }
  const CharString& SoundsFolder() const { return soundsFolder_; }
  bool IsCampaign() const { return campaign_; }
  // The campaign battle is abandoned: the window no longer saves it or reports its result.
  void LeaveCampaign() { campaign_ = false; }
  int CampaignSide() const { return campaignSide_; }
  int ContinuousModeValue() const { return continuousMode_; }
  const CharString& MusicFolder() const { return musicFolder_; }
  const MenuBarLayout& MenuLayout() const { return menuLayout_; }
  bool Has3DArt() const { return has3DArt_; }

protected:
  void OnKeyDown(wxKeyEvent& event);
  virtual void OnTimer(int timerId);

private:
  void PlayIntro();
  void EndIntro();
  void BuildMenu();
  void OnSize(wxSizeEvent& event);
  void OnPaintOnce(wxPaintEvent& event);
  void RegisterOptions();
  void CreateStatusBar();
  void CreateToolBar();
  void WrapToolBar(int cx);
  void OnToggleRoaming();
  void OnContinuousMode();
  void OnVerboseReports();
  void ReplaceMenuItemId(int oldId, int newId);
  void BindHiddenCommands();

  OptionsStore optionsStore_;
  std::unique_ptr<FrameOptionTargets> optionTargets_;
  std::unique_ptr<Control> game_;
  CharString soundsFolder_;
  CharString musicFolder_;
  CharString backFolder_;
  CharString videosFolder_;
  WindowSoundNotices soundNotices_;
  std::unique_ptr<SoundSoLoud> soundManager_;
  FrameTimer movementSoundTimer_;
  std::unique_ptr<SoundPlayer> soundPlayer_;
  XCCurtain* introCurtain_ = nullptr;
  MapView* mapView_ = nullptr;
  HexInfo* panel_ = nullptr;
  bool gameWindowsHidden_ = false;  // ShowGameWindows(false)
  std::unique_ptr<Callbackk> selectionListener_;
  MapStatus* statusBar_ = nullptr;
  ReportSettings reportSettings_{this};
  bool commandReportFree_ = true;
  int toolBarType_ = 4;
  int toolBarCategory_ = 0;
  std::unique_ptr<FrameToolBar> toolBar_;
  MenuBarLayout menuLayout_;
  wxMenuBar* menuBar_ = nullptr;
  bool moveMode_ = true;
  bool savedMoveMode_ = true;
  bool campaign_;
  int continuousMode_ = 0;
  int campaignSide_;
  bool has3DArt_ = false;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool musicOffForThisRun_ = false;
  bool savedMusicChoice_ = true;
};
