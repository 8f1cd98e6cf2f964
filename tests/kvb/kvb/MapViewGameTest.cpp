// The map view takes from the open game what its art depends on: the season, from the
// game's ground, weather and date, and the map's pre-painted picture, by the map's name.
// (The demo battle "Veldmark" falls in September: the main window's pictures of it show
// the autumn art since the view takes the season.)
#include "kvb/kvb/MapView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <wx/frame.h>
#include <wx/image.h>

#include "common/addons/Auxiliary.h"
#include "common/xmfc/MessagePump.h"
#include "kvb/src/view/art/GameSeason.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

class MapViewGameTest : public ::testing::Test {
protected:
  void SetUp() override {
    builder_.Map(8, 6);
    game_ = builder_.Build();
    previousHome_ = GameHome();
    std::filesystem::create_directories(home_ / "Maps");
    wxImage picture(200, 100);
    picture.SetRGB(wxRect(0, 0, 200, 100), 30, 60, 90);
    ASSERT_TRUE(picture.SaveFile((home_ / "Maps" / "Harl.bmp").string(), wxBITMAP_TYPE_BMP));
    SetGameHome(home_.Path().string());
    frame_ = new wxFrame(nullptr, wxID_ANY, "Map view");
    view_ = new MapView(frame_, *game_);
    frame_->Show();
    PumpMessages();
  }
  void TearDown() override {
    if (frame_ != nullptr) frame_->Destroy();
    PumpMessages();
    SetGameHome(previousHome_);
  }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
  TempFolder home_;
  std::string previousHome_;
  wxFrame* frame_ = nullptr;
  MapView* view_ = nullptr;
};

TEST_F(MapViewGameTest, AnOpenedScenarioBringsItsSeasonAndItsMapsPicture) {
  game_->turnState.date.month = 10;
  game_->mapFileName = "Harl.map";
  view_->ResetView();
  EXPECT_EQ(view_->Season(), kAutumnSeason);
  EXPECT_EQ(view_->loadedSeason, kAutumnSeason);
  EXPECT_EQ(view_->seasonFolder, "Autumn/");
  EXPECT_EQ(view_->mapName, "Harl.map");
  ASSERT_NE(view_->PaintedMap(), nullptr);

  // The next scenario: frozen ground, a map without a picture.
  game_->groundState = kFrozenGround;
  game_->mapFileName = "Other.map";
  view_->ResetView();
  EXPECT_EQ(view_->Season(), kFrozenSeason);
  EXPECT_EQ(view_->seasonFolder, "Frozen/");
  EXPECT_EQ(view_->PaintedMap(), nullptr);
}

}  // namespace
