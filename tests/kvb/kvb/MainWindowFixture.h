#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <wx/event.h>
#include <wx/uiaction.h>

#include "common/addons/Auxiliary.h"
#include "common/addons/GameSettings.h"
#include "common/platform/SettingsStore.h"
#include "common/xmfc/MessagePump.h"
#include "kvb/kvb/HexInfo.h"
#include "kvb/kvb/MainWindow.h"
#include "kvb/kvb/ProgramFlags.h"
#include "kvb/kvb/files/NewScenarioDialogs.h"
#include "kvb/kvb/menus/CommandIds.h"
#include "kvb/kvb/phase/PhaseDialog.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/support/EngineStartUp.h"
#include "tests/kvb/kvb/DialogWatcher.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitleScope.h"
#include "tests/support/WaitUntil.h"

// Pumps the toolkit's events until the condition holds; the limit keeps a broken test from hanging.
template <typename Condition>
bool PumpUntil(Condition condition) {
  return WaitUntil([&] {
    PumpMessages();
    return condition();
  });
}

// Clicks the middle of the window through the display server, as a player's click would.
inline void Click(wxWindow& window) {
  wxUIActionSimulator pointer;
  pointer.MouseMove(window.GetScreenRect().GetPosition() + window.GetSize() / 2);
  pointer.MouseClick();
}

// A game home of the assembled one's data, without the music folder, in a temporary folder
// that is the current folder while the test runs; settings live in memory. A scenario
// opens with both sides manual: the side choice is answered with OK unless a test
// resets sideChoice_. The current hex does not blink, so pictures repeat from run to run.
class MainWindowFixture : public ::testing::Test {
protected:
  MainWindowFixture() : previousFolder_(std::filesystem::current_path()), previousHome_(GameHome()) {
    for (const char* entry : {"Data", "Maps", "Map", "OOBs", "Scenarios", "Screens", "Media", "Background", "Toolbar", "Info", "Org", "fwn1"}) {
      std::filesystem::create_symlink(std::filesystem::path(FWN_GAME_HOME) / entry, home_ / entry);
    }
    std::filesystem::current_path(home_.Path());
    UseSilentAudioDriver();
    auto settings = MakeMemorySettingsStore();
    settings->Write("Options", "music", std::int64_t{1});
    settings->Write("Options", "intro", std::int64_t{0});
    // The current hex's outline stays lit: no blink tick between a test's pictures.
    settings->Write("Options", "blink", std::int64_t{0});
    UseGameSettings(std::move(settings));
    EXPECT_FALSE(StartEngine().has_value());
  }

  ~MainWindowFixture() override {
    if (frame_) frame_->Destroy();
    PumpMessages();
    UseGameSettings(nullptr);
    FullScreenMap = false;
    ContinuousMode = false;
    VerboseReports = false;
    std::filesystem::current_path(previousFolder_);
    SetGameHome(previousHome_);
  }

  // Opens the frame on the scenario, in the launch mode given, and waits until the game is
  // shown and its phase box closed. The scenario's opening report is not kept among the
  // messages.
  void Open(const char* scenario, wxSize clientSize = wxSize(1200, 800), LaunchMode launchMode = LaunchMode::None) {
    const int boxes = phaseBoxes_.Count();
    frame_ = new MainWindow(scenario, launchMode, false, false, 0);
    ASSERT_TRUE(frame_->OnCreate());
    frame_->SetClientSize(clientSize);
    frame_->Show();
    ASSERT_TRUE(PumpUntil([this] { return frame_->GetTitle() != "Ferrowen Book I"; }));
    ASSERT_TRUE(PumpUntil([&] { return phaseBoxes_.Count() > boxes; })) << "no phase box after the opening";
    messages_.Drop("New Scenario Message");
  }

  // The hex the panel shows.
  HexCoor PanelHex() const { return frame_->Panel().Hex(); }

  // A point of the view's window inside the hex.
  wxPoint PointOf(int x, int y) const {
    const MapView& view = frame_->View();
    return {view.HexX(x, y) - view.ScrollOffsetX(), view.HexY(x, y) - view.ScrollOffsetY()};
  }

  // Sends a mouse event at a point inside the hex; with Shift held when asked.
  void SendMouse(wxEventType type, int x, int y, bool shift = false) {
    wxMouseEvent mouse(type);
    mouse.m_x = PointOf(x, y).x;
    mouse.m_y = PointOf(x, y).y;
    mouse.SetShiftDown(shift);
    frame_->View().ProcessWindowEvent(mouse);
  }

  void SendKey(int keyCode) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = keyCode;
    key.SetEventObject(&frame_->View());
    frame_->View().ProcessWindowEvent(key);
  }

  // Types a key with its modifiers into the map through the display server, so that the
  // window's real accelerators answer it. With no window manager the server sends a key to
  // the window that last took the input focus, so the key waits until the frame holds the
  // focus again: a dialog that has just closed may have had it.
  void PressKey(int key, int modifiers = 0) {
    frame_->Raise();
    frame_->View().SetFocus();
    ASSERT_TRUE(PumpUntil([this] { return frame_->IsActive() && frame_->View().HasFocus(); }))
        << "the map never took the keyboard";
    wxUIActionSimulator input;
    input.Char(key, modifiers);
  }

  // Makes the hex current and selects its top unit, as a click on the map and on the panel
  // do, then types the key: the unit's move by the keypad. The unit's hex once it moved one
  // hex by `step`, or (-1, -1) when it did not.
  HexCoor MoveTopUnitByKey(HexCoor hex, int key, HexCoor step) {
    SelectTopUnit(hex);
    const Item* unit = frame_->Game().unitStacks.At(hex.x, hex.y).Head()->value.item;
    const HexCoor target(hex.x + step.x, hex.y + step.y);
    PressKey(key);
    const bool moved = PumpUntil([&] {
      for (const MapUnit& each : frame_->Game().unitStacks.At(target.x, target.y)) {
        if (each.item == unit) return true;
      }
      return false;
    });
    return moved ? target : HexCoor();
  }

  // Makes the hex current and selects its top unit, as a click on the map and on the panel do.
  void SelectTopUnit(HexCoor hex) {
    frame_->GoToHex(hex.x, hex.y, 1);
    SendMouse(wxEVT_LEFT_DOWN, hex.x, hex.y);
    SendMouse(wxEVT_LEFT_UP, hex.x, hex.y);
    frame_->Panel().SelectUnit(0);
  }

  // The top unit of the firer's hex fires at the target hex: selected, the mouse turned to
  // fire, and a right click on the target, as the player does.
  void FireTopUnitAt(HexCoor firer, HexCoor target) {
    SelectTopUnit(firer);
    if (frame_->IsMoveMode()) SendCommand(kCmdMouseMode);
    SendMouse(wxEVT_RIGHT_DOWN, target.x, target.y);
  }

  void SendCommand(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    frame_->ProcessWindowEvent(command);
  }

  TitleScope title_;
  TempFolder home_;
  RecordingMessageSink messages_;
  std::optional<ModalAnswerer<ChooseDialog>> sideChoice_{std::in_place, wxID_OK, AnswerAt::FirstTick};
  // Every phase box is closed with OK as the player's click would.
  ModalAnswerer<PhaseDialog> phaseBoxes_;
  MainWindow* frame_ = nullptr;

private:
  std::filesystem::path previousFolder_;
  std::string previousHome_;
};

