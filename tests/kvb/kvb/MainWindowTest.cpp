/*
 * Tests the main window in this process through the fixture, and the real program as a child
 * process. Window tests open a scenario, send commands, keys or mouse events, and then read the
 * view, the panel, the menu or the recorded messages. Events handed directly to a window take
 * effect at once, while keys typed through the display server and queued events need the toolkit's
 * messages pumped until the result shows. The program test has the log file and the screen to go
 * by, since it shares no memory with its child.
 */
#include "kvb/kvb/MainWindow.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <optional>
#include <regex>
#include <span>
#include <utility>
#include <vector>

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "common/addons/Auxiliary.h"
#include "common/addons/GameSettings.h"
#include "common/addons/Logging.h"
#include "common/platform/ProgramStarter.h"
#include "common/platform/SettingsStore.h"
#include "common/xmfc/MessagePump.h"
#include "kvb/kvb/FrameOptions.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/MainMenuLayout.h"
#include "kvb/kvb/SoundPlayer.h"
#include "kvb/kvb/menus/CommandTable.h"
#include "kvb/kvb/toolbar/FrameToolBar.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/support/EngineStartUp.h"
#include "kvb/src/Units/tables/EngineVariant.h"
#include "tests/kvb/kvb/MainWindowFixture.h"
#include "tests/kvb/kvb/ScreenPicture.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/Screenshot.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitleScope.h"
#include "tests/support/WaitUntil.h"

namespace {

namespace fs = std::filesystem;

using MainWindowTest = MainWindowFixture;

TEST_F(MainWindowTest, OpensTheScenarioNamedAtStartUpWithTheMapAndThePanel) {
  Open("Veldmark.scn");
  EXPECT_EQ(frame_->GetTitle(), wxString(frame_->Game().title.c_str()));
  EXPECT_FALSE(frame_->GetStatusBar()->GetStatusText(0).empty());
  EXPECT_EQ(frame_->Game().grid.Width(), 60);
  const wxRect map = frame_->View().GetRect();
  const wxRect panel = frame_->Panel().GetRect();
  const int t = frame_->ToolBar().Bottom();
  EXPECT_GT(t, 0) << "the toolbar stands above the map and the panel";
  // The panel is 196 wide at the left edge, and the map takes the rest: a client width of 1200
  // leaves it 1004.
  EXPECT_EQ(panel, wxRect(0, t, 196, frame_->GetClientSize().y - t));
  EXPECT_EQ(map, wxRect(196, t, frame_->GetClientSize().x - 196, frame_->GetClientSize().y - t));
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_FALSE(SaveScreenshot(*frame_, "main-window-veldmark").empty());
}

// A map smaller than the window stands in its middle: the black bands to its left and
// right, and above and below it, are alike within a column or a row.
TEST_F(MainWindowTest, ASmallMapStandsInTheMiddleOfTheWindow) {
  Open("TarrowFord.scn", wxSize(1500, 950));
  MapView& view = frame_->View();
  PumpMessages();
  // Draws the back buffer anew, so the picture read next shows the view at its present size.
  view.RedrawView();
  const wxImage shown = view.BackBufferPicture();
  ASSERT_LT(view.MapPixelWidth(), shown.GetWidth()) << "the map is not smaller than the window";
  ASSERT_LT(view.MapPixelHeight(), shown.GetHeight());
  // Dark means that the three channels together stay below 30 of 765, which allows for a ground
  // that is not pure black.
  const auto dark = [&](int x, int y) { return shown.GetRed(x, y) + shown.GetGreen(x, y) + shown.GetBlue(x, y) < 30; };
  // Counts the dark points from both ends of a line. Of 10 points with 3 to 6 lit, first stops at
  // 3 and last at 6, giving 3 and 10 - 1 - 6 = 3. A wholly dark line gives its length and 0, which
  // shows as lopsided.
  const auto band = [&](int length, const std::function<bool(int)>& darkAt) {
    int first = 0;
    while (first < length && darkAt(first)) ++first;
    int last = length - 1;
    while (last > first && darkAt(last)) --last;
    return std::pair{first, length - 1 - last};
  };
  const auto [left, right] = band(shown.GetWidth(), [&](int x) { return dark(x, shown.GetHeight() / 2); });
  const auto [top, bottom] = band(shown.GetHeight(), [&](int y) { return dark(shown.GetWidth() / 2, y); });
  EXPECT_GT(left, view.ColumnPitch()) << "the map is pinned to the left";
  EXPECT_NEAR(left, right, 2 * view.ColumnPitch());
  EXPECT_NEAR(top, bottom, 2 * view.HexHeight());
  EXPECT_FALSE(SaveScreenshot(*frame_, "main-window-small-map-centred").empty());
}

// The corps battle: the large map opens in the window like the small ones.
TEST_F(MainWindowTest, OpensTheCorpsBattle) {
  Open("Callowmere.scn");
  EXPECT_EQ(frame_->GetTitle(), wxString(frame_->Game().title.c_str()));
  EXPECT_EQ(frame_->Game().grid.Width(), 120);
  EXPECT_EQ(frame_->Game().grid.Height(), 80);
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_FALSE(SaveScreenshot(*frame_, "main-window-callowmere").empty());
}

TEST_F(MainWindowTest, TheMenuLacksWhatThisTitleAndHomeDoNotSupport) {
  Open("Veldmark.scn");
  wxMenuBar* bar = frame_->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetMenuLabelText(1), "Turn");
  for (int removed : {kCmdRepairWall, kCmdPanelUndocked, kCmdBackgroundMusic, kCmdMusicName})
    EXPECT_EQ(bar->FindItem(removed), nullptr) << removed;
  for (int view3D : {kCmdZoomOut3D, kCmdZoomNormal3D, kCmdInitialOut3D, kCmdInitialNormal3D}) {
    // Compares two truth values, so the check holds for a home with the 3D art and for one
    // without.
    EXPECT_EQ(bar->FindItem(view3D) != nullptr, frame_->Has3DArt()) << view3D;
  }
  for (int kept :
       {kCmdSaveAs, kCmdBackgroundSounds, kCmdLadders, kCmdSapper, kCmdArcherStakes, kCmdDesignNotes, kCmdNextTurn})
    EXPECT_NE(bar->FindItem(kept), nullptr) << kept;
  EXPECT_EQ(bar->GetLabel(kCmdBlockSymbols), "Silhouettes");
  EXPECT_EQ(bar->GetLabel(kCmdSideAManual), wxString(sideNames[0].c_str()) + " (Manual)");
  // The fixture stores music as 1, so the false here comes from the missing folder and not from
  // the settings.
  EXPECT_FALSE(MusicOption()) << "no music folder: no music in this run";
}

// The menu items show the keys of their commands after their texts, as toolkit menus do;
// the items without a key, and those whose text names its key already, show none.
TEST_F(MainWindowTest, MenuItemsShowTheKeysOfTheirCommands) {
  Open("Veldmark.scn");
  wxMenuBar* bar = frame_->GetMenuBar();
  const struct {
    int id;
    int flags;
    int key;
    const char* text;
  } keyed[] = {
      {kCmdNextTurn, wxACCEL_CTRL, 'N', "Next"},
      {kCmdToTop, wxACCEL_CTRL, 'Y', "To Top of Stack"},
      {kCmdLadders, wxACCEL_SHIFT, 'L', "Use Ladders"},
      {kCmdResolveMelee, wxACCEL_CTRL, 'P', "Resolve Melee"},
      {kCmdScheduled, wxACCEL_ALT, 'Z', "Scheduled"},
      {kCmdWeatherForecast, wxACCEL_ALT, 'W', "Weather Forecast"},
      {kCmdUnitsOff, wxACCEL_NORMAL, 'U', "Units Off"},
      {kCmdCarnage, wxACCEL_NORMAL, WXK_BACK, "3D Carnage"},
      {kCmdMapLabels, wxACCEL_NORMAL, '`', "Map Labels"},
      {kCmdFind, wxACCEL_ALT, '\\', "Find Leader or Units..."},
      {kCmdFireRange, wxACCEL_SHIFT, 'F', "Fire Range"},
      {kCmdRoutedUnits, wxACCEL_NORMAL, WXK_NUMPAD_DIVIDE, "Routed Units"},
  };
  for (const auto& item : keyed) {
    const wxMenuItem* entry = bar->FindItem(item.id);
    ASSERT_NE(entry, nullptr) << item.id;
    EXPECT_EQ(entry->GetItemLabelText(), item.text) << item.id;
    // GetAccel returns a new object that the caller owns, or null when the item shows no key.
    const std::unique_ptr<wxAcceleratorEntry> key(entry->GetAccel());
    ASSERT_NE(key, nullptr) << item.id << " shows no key";
    EXPECT_EQ(key->GetFlags(), item.flags) << item.id;
    EXPECT_EQ(key->GetKeyCode(), item.key) << item.id;
  }
  for (const int plain : {kCmdNew, kCmdExit, kCmdSideAManual, kCmdGeneralHelp, kCmdOptionalRules}) {
    ASSERT_NE(bar->FindItem(plain), nullptr) << plain;
    // The toolkit parts an item's text from its key with a tab, so a label without one shows no
    // key.
    EXPECT_FALSE(bar->FindItem(plain)->GetItemLabel().Contains('\t')) << plain;
  }
  EXPECT_EQ(bar->FindItem(kCmdGeneralHelp)->GetItemLabel(), "General Help (F1)") << "the key named once";
  EXPECT_EQ(bar->FindItem(kCmdMapUnitStrength)->GetItemLabel(), "Map Unit Strength (Tab)")
      << "GTK shows no Tab in the key column";

  // The View menu as the player opens it from the keyboard: F10 opens the first menu.
  PressKey(WXK_F10);
  wxUIActionSimulator keys;
  // F10 stands on File; six steps to the right pass Turn, Command, Melee, Units and Info and end
  // on View.
  for (int menu = 0; menu < 6; ++menu) keys.Char(WXK_RIGHT);
  // The condition never holds, so this pumps events for the full half second and gives the menu
  // time to be painted.
  WaitUntil([] {
    PumpMessages();
    return false;
  }, std::chrono::milliseconds(500));
  fs::create_directories(FWN_SCREENSHOT_DIR);
  EXPECT_TRUE(ScreenPicture().SaveFile(std::string(FWN_SCREENSHOT_DIR) + "/main-window-view-menu.png", wxBITMAP_TYPE_PNG));
  keys.Char(WXK_ESCAPE);
  keys.Char(WXK_ESCAPE);
  PumpMessages();
}

// Every command of the tables reaches a handler of the window, and only those whose feature
// is still to come reach none.
TEST_F(MainWindowTest, EveryCommandOfTheTablesReachesAHandler) {
  Open("Veldmark.scn");
  std::vector<std::pair<int, int>> bound;  // the first and last id of each command binding
  std::size_t cookie = 0;
  for (const wxDynamicEventTableEntry* entry = frame_->GetFirstDynamicEntry(cookie); entry != nullptr;
       entry = frame_->GetNextDynamicEntry(cookie)) {
    if (entry->m_eventType != wxEVT_MENU) continue;
    ASSERT_NE(entry->m_id, wxID_ANY) << "a handler of every command would hide the ones without";
    // A binding of one id has wxID_ANY as its last id and is stored as a range of that id to
    // itself: 201 becomes 201 to 201.
    bound.emplace_back(entry->m_id, entry->m_lastId == wxID_ANY ? entry->m_id : entry->m_lastId);
  }
  const auto reachesHandler = [&bound](int id) {
    // Bindings hold toolkit ids, so an id too large for the toolkit has to be converted before the
    // search.
    const int toolkitId = ToolkitCommandId(id);
    return std::any_of(bound.begin(), bound.end(),
                       [toolkitId](const auto& range) { return range.first <= toolkitId && toolkitId <= range.second; });
  };
  const auto check = [&reachesHandler](std::span<const CommandRow> rows) {
    for (const CommandRow& row : rows) {
      if (!row.IsCommand()) continue;
      // Both directions count: a row with a handler must be bound, and a row marked None must not
      // be.
      EXPECT_EQ(reachesHandler(row.id), row.handler != CommandHandler::None) << row.id;
    }
  };
  for (const MenuTable& menu : MenuTables()) check(menu.rows);
  check(KeyOnlyRows());
}

TEST_F(MainWindowTest, TheTurnItemChangesItsIdInItsPlace) {
  Open("Veldmark.scn");
  wxMenuBar* bar = frame_->GetMenuBar();
  wxMenu* turn = bar->GetMenu(1);
  const int position = turn->GetMenuItems().IndexOf(turn->FindItem(kCmdNextTurn));
  frame_->Game().ruleFlags.Set(OptionalRule::ManualDefensiveFire);
  // GameOpened makes the menu follow the rules of the game, so the changed flag shows after this
  // call.
  frame_->GameOpened();
  EXPECT_EQ(bar->GetMenuLabelText(1), "Phase");
  EXPECT_EQ(bar->FindItem(kCmdNextTurn), nullptr);
  ASSERT_NE(turn->FindItem(kCmdNextPhase), nullptr);
  EXPECT_EQ(turn->GetMenuItems().IndexOf(turn->FindItem(kCmdNextPhase)), position);
  EXPECT_EQ(turn->FindItem(kCmdNextPhase)->GetItemLabelText(), "Next");
  frame_->Game().ruleFlags.Clear(OptionalRule::ManualDefensiveFire);
  frame_->GameOpened();
  EXPECT_EQ(bar->GetMenuLabelText(1), "Turn");
  EXPECT_EQ(turn->GetMenuItems().IndexOf(turn->FindItem(kCmdNextTurn)), position);
}

TEST_F(MainWindowTest, ArrowKeysScrollTheMapOneLine) {
  // A small window leaves the map room to scroll in both directions.
  Open("Veldmark.scn", wxSize(700, 500));
  MapView& view = frame_->View();
  const int column = view.Column();
  const int row = view.Row();
  SendKey(WXK_RIGHT);
  SendKey(WXK_DOWN);
  SendKey(WXK_DOWN);
  EXPECT_EQ(view.Column(), column + 1);
  EXPECT_EQ(view.Row(), row + 2);
  SendKey(WXK_LEFT);
  SendKey(WXK_UP);
  EXPECT_EQ(view.Column(), column);
  EXPECT_EQ(view.Row(), row + 1);
}

// An opened game shows the middle of the forces: the current hex is the open hex nearest
// their mean, in the middle of the page, and the panel shows it.
TEST_F(MainWindowTest, AnOpenedGameShowsTheMiddleOfTheForces) {
  Open("Veldmark.scn", wxSize(700, 500));
  const MapView& view = frame_->View();
  const HexCoor middle = frame_->Game().LocateOrganization(nullptr);
  ASSERT_NE(middle, HexCoor(0, 0));
  EXPECT_EQ(view.CurrentHex(), middle);
  EXPECT_EQ(PanelHex(), middle);
  const wxPoint point = PointOf(middle.x, middle.y);
  const wxSize client = view.GetClientSize();
  // A quarter of the client size either way is allowed: at a width of 400 the hex may lie from 100
  // to 300.
  EXPECT_NEAR(point.x, client.x / 2, client.x / 4) << "the hex is in the middle of the page";
  EXPECT_NEAR(point.y, client.y / 2, client.y / 4);
  SaveScreenPicture(*frame_, "main-window-opens-at-the-forces");
}

TEST_F(MainWindowTest, TheRKeyTogglesRoamingAndTheCurrentHexThenFollowsThePointer) {
  Open("Veldmark.scn");
  MapView& view = frame_->View();
  PressKey('r');
  // The typed key comes through the display server, so the change is waited for; the pointer moves
  // below are handed to the view directly.
  EXPECT_TRUE(PumpUntil([&] { return view.roaming; })) << "the accelerator R did not reach the frame";

  SendMouse(wxEVT_MOTION, 4, 3);
  EXPECT_EQ(view.CurrentHex().x, 4);
  EXPECT_EQ(view.CurrentHex().y, 3);
  EXPECT_EQ(PanelHex(), HexCoor(4, 3));

  PressKey('r');
  EXPECT_TRUE(PumpUntil([&] { return !view.roaming; }));
  SendMouse(wxEVT_MOTION, 6, 3);
  EXPECT_EQ(view.CurrentHex().x, 4) << "without roaming the pointer does not move the current hex";
}

TEST_F(MainWindowTest, TheCtrlShiftFunctionKeysReachTheProgram) {
  Open("Veldmark.scn");
  PressKey(WXK_F12, wxMOD_CONTROL | wxMOD_SHIFT);
  // Waiting for the first message before typing the second key fixes the order in which they are
  // recorded.
  ASSERT_TRUE(PumpUntil([&] { return !messages_.Messages().empty(); }));
  EXPECT_EQ(messages_.Messages()[0].text, "Mode ON");
  PressKey(WXK_F11, wxMOD_CONTROL | wxMOD_SHIFT);
  ASSERT_TRUE(PumpUntil([&] { return messages_.Messages().size() == 2; }));
  EXPECT_EQ(messages_.Messages()[1].text, "Verbose reports ON");
}

TEST_F(MainWindowTest, AClickMakesTheHexCurrentAndThePanelFollows) {
  Open("Veldmark.scn");
  MapView& view = frame_->View();
  // Set to a known hex first, so that the reset to (-1, -1) by the click can be seen.
  frame_->Game().blockingHex = HexCoor(3, 4);
  SendMouse(wxEVT_LEFT_DOWN, 7, 5);
  EXPECT_EQ(view.CurrentHex().x, 7);
  EXPECT_EQ(view.CurrentHex().y, 5);
  EXPECT_EQ(PanelHex(), HexCoor(7, 5));
  EXPECT_EQ(frame_->Game().blockingHex, HexCoor(-1, -1)) << "the click clears the line-of-sight mark";
  SendMouse(wxEVT_LEFT_DOWN, 2, 2, true);
  EXPECT_EQ(view.CurrentHex().x, 7) << "a click with Shift does not move the current hex";
}

// With no unit selected, dragging from the current hex to another makes that one current.
TEST_F(MainWindowTest, ADragFromTheCurrentHexDropsOnTheHexItEndsOn) {
  Open("Veldmark.scn");
  MapView& view = frame_->View();
  // The press makes (7, 5) current and starts the drag; the release on (9, 6) drops there.
  SendMouse(wxEVT_LEFT_DOWN, 7, 5);
  SendMouse(wxEVT_LEFT_UP, 9, 6);
  EXPECT_EQ(view.CurrentHex(), HexCoor(9, 6));
  EXPECT_EQ(view.TargetHex(), HexCoor(9, 6));
  EXPECT_EQ(PanelHex(), HexCoor(9, 6));

  SendMouse(wxEVT_LEFT_DOWN, 2, 2, true);
  SendMouse(wxEVT_LEFT_UP, 4, 4);
  EXPECT_EQ(view.CurrentHex(), HexCoor(9, 6)) << "a press with Shift starts no drag";
  SendMouse(wxEVT_LEFT_DOWN, 3, 3);
  SendMouse(wxEVT_LEFT_UP, 3, 3);
  EXPECT_EQ(view.CurrentHex(), HexCoor(3, 3)) << "a release on the pressed hex drops nothing";
}

TEST_F(MainWindowTest, HiddenCommandsSwitchModesAndTheLogLevel) {
  Open("Veldmark.scn");
  SendCommand(kCmdContinuousMode);
  SendCommand(kCmdContinuousMode);
  SendCommand(kCmdVerboseReports);
  ASSERT_EQ(messages_.Messages().size(), 3u);
  EXPECT_EQ(messages_.Messages()[0].text, "Mode ON");
  EXPECT_EQ(messages_.Messages()[0].caption, "Continuous Mode");
  EXPECT_EQ(messages_.Messages()[1].text, "Mode OFF");
  EXPECT_EQ(messages_.Messages()[2].text, "Verbose reports ON");
  EXPECT_EQ(messages_.Messages()[2].caption, "Verbose Reports");
  EXPECT_FALSE(ContinuousMode);
  EXPECT_TRUE(VerboseReports);
  SendCommand(kCmdVerboseReports);
  EXPECT_FALSE(VerboseReports);

  // The level is the distance from the first id of the range, so first + 5 sets 5.
  SendCommand(kCmdFirstLogLevel + 5);
  EXPECT_EQ(_loglevel, 5);
  // The level is a global that the fixture's destructor does not put back, so the test ends by
  // returning it to 0.
  SendCommand(kCmdFirstLogLevel);
  EXPECT_EQ(_loglevel, 0);
}

TEST_F(MainWindowTest, FullScreenMapHidesThePanelAndClosingKeepsTheSavedMusicChoice) {
  Open("Veldmark.scn");
  frame_->ToggleFullScreenMap();
  EXPECT_FALSE(frame_->Panel().IsShown());
  const int t = frame_->ToolBar().Bottom();
  // With the panel hidden the map starts at x 0 and takes the full client width; the toolbar keeps
  // its strip.
  EXPECT_EQ(frame_->View().GetRect(), wxRect(0, t, frame_->GetClientSize().x, frame_->GetClientSize().y - t));
  frame_->ToggleFullScreenMap();
  EXPECT_TRUE(frame_->Panel().IsShown());

  frame_->Destroy();
  // Cleared because the fixture's destructor would otherwise destroy the frame a second time.
  frame_ = nullptr;
  // Destroy defers the deletion of a top-level window to the event loop, so the pump lets it
  // finish while the settings store is still in use.
  PumpMessages();
  // Music is off in this run for want of a folder, yet the stored 1 must survive. The fallback 7
  // differs from it, so a missing entry does not pass.
  EXPECT_EQ(ReadRegistryDword("Options", "music", 7), 1u) << "the player's music choice was overwritten";
  EXPECT_EQ(ReadRegistryDword("Options", "beep", 7), 1u) << "the options were not saved";
}

// The home has background sounds and no music: the background tracks follow one another
// through the sound manager's end notices, which reach the frame as events.
TEST_F(MainWindowTest, TheFrameStartsItsSoundAndChainsTheBackgroundTracks) {
  Open("Veldmark.scn");
  SoundPlayer& sounds = frame_->Sounds();
  ASSERT_TRUE(sounds.IsRunning());
  const std::string first = sounds.LastBackTrack();
  EXPECT_TRUE(first == "Camp.wav" || first == "Field.wav") << first;
  EXPECT_EQ(sounds.LastMusicTrack(), "");

  auto* ended = new wxThreadEvent(EVT_SOUND_ENDED);
  ended->SetInt(kBackgroundNotifyId);
  // QueueEvent takes ownership of the event, so it is made with new and not deleted here.
  frame_->GetEventHandler()->QueueEvent(ended);
  // Two names are accepted and the new one must differ from the first, so Camp.wav has to be
  // followed by Field.wav, and the other way round.
  ASSERT_TRUE(PumpUntil([&] { return sounds.LastBackTrack() != first; }));
  EXPECT_TRUE(sounds.LastBackTrack() == "Camp.wav" || sounds.LastBackTrack() == "Field.wav");
}

TEST_F(MainWindowTest, TheGameIsSavedAndReadBackAsTheFramesDocument) {
  Open("Veldmark.scn");
  const std::string path = (home_ / "Saves" / "veldmark.btl").string();
  fs::create_directories(home_ / "Saves");
  // Marked as changed first, so that the flag cleared by the save is visible.
  frame_->SetModified(true);
  ASSERT_TRUE(frame_->WriteFile(path.c_str()));
  EXPECT_FALSE(frame_->IsModified());
  // Puts the start-up title back, so the scenario's title can come from reading the file alone.
  frame_->SetTitle("Ferrowen Book I");
  ASSERT_TRUE(frame_->ReadFile(path.c_str()));
  EXPECT_EQ(frame_->GetTitle(), wxString(frame_->Game().title.c_str()));
  EXPECT_EQ(std::string(frame_->PathName().c_str()), path);
  EXPECT_TRUE(messages_.Messages().empty());
}

// A start-up file that is not there opens nothing and says nothing (a launcher may name
// one that does not exist yet); the error log keeps its name.
TEST_F(MainWindowTest, AMissingStartUpScenarioLeavesTheFrameEmpty) {
  // Built by hand, because Open waits for a new title and a phase box that do not come here.
  frame_ = new MainWindow("Nowhere.scn", LaunchMode::None, false, false, 0);
  ASSERT_TRUE(frame_->OnCreate());
  frame_->Show();
  // There is no sign to wait for when nothing should happen, so a fixed number of rounds gives a
  // message the chance to appear.
  for (int i = 0; i < 20; ++i) PumpMessages();
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(frame_->GetTitle(), "Ferrowen Book I");
}

TEST_F(MainWindowTest, AScenarioThatDoesNotReadIsReported) {
  std::ofstream(home_ / "Broken.scn") << "not a scenario\n";
  frame_ = new MainWindow("./Broken.scn", LaunchMode::None, false, false, 0);
  ASSERT_TRUE(frame_->OnCreate());
  frame_->Show();
  ASSERT_TRUE(PumpUntil([this] { return !messages_.Messages().empty(); }));
  EXPECT_EQ(messages_.Messages()[0].caption, "File Read Error");
  EXPECT_EQ(messages_.Messages()[0].text,
            "Error reading scenario file: ./Broken.scn, line 1: the file does not begin with its version");
  EXPECT_EQ(frame_->GetTitle(), "Ferrowen Book I");
}

TEST(AboutBoxTest, TheFirstLineFollowsTheEngineVariant) {
  // The lengths cut the text behind the version: 25 characters up to it and 6 for 4.04.5 make 31.
  EXPECT_EQ(MainWindow::AboutText(kSiegeEngineVariant).substr(0, 31), "Ferrowen Book I, Version 4.04.5");
  EXPECT_EQ(MainWindow::AboutText(3).substr(0, 34), "Ferrowen Book I, Version 4.0 Beta ");
  EXPECT_EQ(MainWindow::AboutText(7).substr(0, 31), "Ferrowen Book I, Version 4.06.4");
  EXPECT_NE(MainWindow::AboutText(0).find('\n'), std::string::npos);
}

// Points of a 16 x 10 grid over the screen whose colour differs between the pictures.
int ChangedPoints(const wxImage& before, const wxImage& after) {
  int changed = 0;
  for (int i = 0; i < 16; ++i) {
    for (int j = 0; j < 10; ++j) {
      // Takes the middle of each of the 16 columns: at a width of 1600 the points run from 50 to
      // 1550 in steps of 100. Both pictures must have the same size, since the coordinates come
      // from the first.
      const int x = (2 * i + 1) * before.GetWidth() / 32;
      const int y = (2 * j + 1) * before.GetHeight() / 20;
      changed += before.GetRed(x, y) != after.GetRed(x, y) || before.GetGreen(x, y) != after.GetGreen(x, y) ||
                 before.GetBlue(x, y) != after.GetBlue(x, y);
    }
  }
  return changed;
}

// The top of the panel at the left of a maximized window holds dark text on a light ground:
// some of its points are dark, most are not (a black intro curtain is dark throughout).
bool PanelShowsText(const wxImage& screen) {
  int dark = 0;
  int all = 0;
  for (int y = 30; y < 90; ++y) {
    for (int x = 4; x < 180; ++x) {
      ++all;
      dark += screen.GetRed(x, y) + screen.GetGreen(x, y) + screen.GetBlue(x, y) < 240;
    }
  }
  // The area has 60 x 176 = 10560 points, so text counts as shown with 53 to 3519 dark ones: more
  // than one in 200 and fewer than a third.
  return dark * 200 > all && dark * 3 < all;
}

// The program itself, started as a player starts it, in a game home of its own.
class ProgramTest : public ::testing::Test {
protected:
  ProgramTest() : previousFolder_(fs::current_path()) {
    for (const char* entry : {"Data", "Maps", "Map", "OOBs", "Scenarios", "Screens", "Media", "Music", "Background", "Info", "fwn1"}) {
      // The program finds its data through links, while what it writes, such as its Logs folder,
      // lands in the temporary home.
      fs::create_symlink(fs::path(FWN_GAME_HOME) / entry, home_ / entry);
    }
    fs::current_path(home_.Path());
    const char* previous = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, since setenv may invalidate the pointer that getenv returned.
    if (previous) previousConfig_ = previous;
    // The child inherits this variable, so settings kept under it start out empty, as on a first
    // run, and the player's real ones are not touched.
    setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
  }
  ~ProgramTest() override {
    if (child_) {
      // The child is ended and waited for before home_ is destroyed, which happens after this body
      // together with the other members.
      kill(*child_, SIGTERM);
      waitpid(*child_, nullptr, 0);
    }
    if (previousConfig_) setenv("XDG_CONFIG_HOME", previousConfig_->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    fs::current_path(previousFolder_);
  }

  TempFolder home_;
  std::optional<pid_t> child_;

private:
  fs::path previousFolder_;
  std::optional<std::string> previousConfig_;
};

// With the player's first settings: the intro plays before the window shows.
TEST_F(ProgramTest, StartsOnTheDemoScenarioMaximizedAndLogsItsStartUp) {
  // Taken before the start, as the ground against which the changed points are counted.
  const wxImage before = ScreenPicture();
  child_ = SpawnProgram({(home_ / "fwn1").string(), "Scenarios/Veldmark.scn"});
  ASSERT_TRUE(child_.has_value());

  const fs::path engineLog = home_ / "Logs" / "engine.log";
  // This text belongs to the last of the four start-up lines, so the earlier ones are in the file
  // by then.
  ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(engineLog).find("_loglevel is") != std::string::npos; }));
  const std::string stamp = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d fwn1: \[INFO ID 1\] )";
  const std::regex startUp("^" + stamp + "fwn1 4\\.06\\.4 startup\n" + stamp + "_Game is Ferrowen Book I\n" + stamp +
                           "_GameHomeDirectory is " + home_.Path().string() + "\n" + stamp +
                           "_loglevel is 0, _ai_loglevel is 0\n");
  EXPECT_TRUE(std::regex_search(ReadWholeFile(engineLog), startUp)) << ReadWholeFile(engineLog);

  // The window covers the screen: nearly every point of it changes, and once the game is
  // open the panel at the left names the current hex. Enter, pressed now and then with the
  // pointer in the middle of the screen (the keys go to the window under it), takes the
  // side choice and the scenario's opening report as they come.
  wxImage after;
  wxUIActionSimulator keys;
  // Due at once, then again two seconds after a press, so Enter is not typed in each round of the
  // wait.
  auto nextEnter = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitUntil(
      [&] {
        if (std::chrono::steady_clock::now() >= nextEnter) {
          keys.MouseMove(wxGetDisplaySize().x / 2, wxGetDisplaySize().y / 2);
          keys.Char(WXK_RETURN);
          nextEnter = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        }
        after = ScreenPicture();
        // Both must hold: a dark intro curtain can change nearly as many points, and the text
        // check tells the opened game from it.
        return ChangedPoints(before, after) >= 150 && PanelShowsText(after);
      },
      std::chrono::seconds(60)))
      << ChangedPoints(before, after) << " of 160 points changed; panel text shown: " << PanelShowsText(after);
  fs::create_directories(FWN_SCREENSHOT_DIR);
  after.SaveFile(std::string(FWN_SCREENSHOT_DIR) + "/fwn1-veldmark.png", wxBITMAP_TYPE_PNG);
}

}  // namespace
