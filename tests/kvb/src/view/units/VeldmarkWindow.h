#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "common/addons/Auxiliary.h"
#include "common/xmfc/MessagePump.h"
#include "tests/kvb/src/view/units/UnitMapView.h"
#include "tests/support/TitleScope.h"

// A test of the map view in a window of the given client size on the demo battle with its
// reinforcements deployed, the current hex not blinking. Run as the title meanwhile.
class VeldmarkWindowTest : public ::testing::Test {
protected:
  VeldmarkWindowTest(int width, int height) : width_(width), height_(height) {}

  void SetUp() override {
    previousHome_ = GameHome();
    game_ = DeployedVeldmark(FWN_GAME_HOME);
    ASSERT_NE(game_, nullptr);
    frame_ = new wxFrame(nullptr, wxID_ANY, "Demo battle");
    view_ = new UnitMapView(frame_, *game_);
    frame_->Show();
    PumpMessages();
    frame_->SetClientSize(width_, height_);
    PumpMessages();
    view_->ResetView();
    view_->SetHexBlink();  // no blink ticks between the pictures
    PumpMessages();
  }
  void TearDown() override {
    if (frame_ != nullptr) frame_->Destroy();
    PumpMessages();
    SetGameHome(previousHome_);
  }

  // Where a picture of the test is saved with the test results.
  static std::filesystem::path PictureFile(const std::string& name) {
    const std::filesystem::path folder(FWN_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    return folder / (name + ".png");
  }

  TitleScope title_;
  std::string previousHome_;
  int width_;
  int height_;
  std::unique_ptr<Control> game_;
  wxFrame* frame_ = nullptr;
  UnitMapView* view_ = nullptr;
};
