#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <wx/frame.h>
#include <wx/image.h>

#include "common/addons/Auxiliary.h"
#include "common/xmfc/MessagePump.h"
#include "kvb/src/Ai/Control.h"
#include "tests/kvb/src/view/units/UnitMapView.h"
#include "tests/support/TitleScope.h"

// Where a picture of a test is kept: "<build>/screenshots/<name>.png".
inline std::filesystem::path PictureFile(const std::string& name) {
  const std::filesystem::path folder(FWN_SCREENSHOT_DIR);
  std::filesystem::create_directories(folder);
  return folder / (name + ".png");
}

// Pixels of the box (cut to the pictures) that differ between two pictures of one size.
inline int DifferingPixels(const wxImage& a, const wxImage& b, const wxRect& box) {
  int count = 0;
  const wxRect inside = box.Intersect(wxRect(0, 0, a.GetWidth(), a.GetHeight()));
  for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x) {
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y) {
      count += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) || a.GetBlue(x, y) != b.GetBlue(x, y);
    }
  }
  return count;
}

// The demo battle with every unit deployed, in a 1000 x 700 map view that draws its forces.
class UnitViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousHome_ = GameHome();
    game_ = DeployedVeldmark(FWN_GAME_HOME);
    ASSERT_NE(game_, nullptr);
    frame_ = new wxFrame(nullptr, wxID_ANY, "Units");
    view_ = new UnitMapView(frame_, *game_);
    frame_->Show();
    PumpMessages();
    frame_->SetClientSize(1000, 700);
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

  // What the window shows at the zoom, centred on the hex, without the current hex's outline.
  wxImage Show(int zoom, HexCoor centre) {
    view_->ApplyZoom(zoom, centre.x, centre.y);
    view_->StoreCurrentHex(0, 0);
    view_->currentHexLit = false;
    view_->RedrawView();
    return view_->BackBufferPicture();
  }

  TitleScope title_;
  std::string previousHome_;
  std::unique_ptr<Control> game_;
  wxFrame* frame_ = nullptr;
  UnitMapView* view_ = nullptr;
};
