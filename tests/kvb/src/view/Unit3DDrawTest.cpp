// The forces in the raised 3D zooms as a player sees them: the demo battle's figures on
// their bases with flags, units on a fort wall, the fallen and wrecks of a fight, and the
// division colours, pictured and saved with the test results.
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

namespace {

std::filesystem::path PictureFile(const std::string& name) {
  const std::filesystem::path folder(FWN_SCREENSHOT_DIR);
  std::filesystem::create_directories(folder);
  return folder / (name + ".png");
}

int DifferingPixels(const wxImage& a, const wxImage& b, const wxRect& box) {
  int count = 0;
  const wxRect inside = box.Intersect(wxRect(0, 0, a.GetWidth(), a.GetHeight()));
  for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x) {
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y) {
      count += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) || a.GetBlue(x, y) != b.GetBlue(x, y);
    }
  }
  return count;
}

class Unit3DDrawTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousHome_ = GameHome();
    game_ = DeployedVeldmark(FWN_GAME_HOME);
    ASSERT_NE(game_, nullptr);
    frame_ = new wxFrame(nullptr, wxID_ANY, "Units in 3D");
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

  wxImage Show(int zoom, HexCoor centre) {
    view_->ApplyZoom(zoom, centre.x, centre.y);
    view_->StoreCurrentHex(0, 0);
    view_->currentHexLit = false;
    view_->RedrawView();
    return view_->BackBufferPicture();
  }

  void Save(const wxImage& picture, const std::string& name) {
    ASSERT_TRUE(picture.SaveFile(PictureFile(name).string(), wxBITMAP_TYPE_PNG));
  }

  // Where the figures of a hex stand in the window: its box and the rows above it.
  wxRect FigureBox(int x, int y) const {
    const int cx = view_->HexX(x, y) - view_->ScrollOffsetX();
    const int cy = view_->HexY(x, y) - view_->ScrollOffsetY();
    return {cx - view_->ColumnPitch(), cy - 2 * view_->HexHeight(), 2 * view_->ColumnPitch(), 3 * view_->HexHeight()};
  }

  // Every unit of the hex on its fort wall.
  void PutOnWall(HexCoor hex) {
    game_->wallsA[hex.x][hex.y] = {DirectionSet(HexDirection::Down.Value()), {}, 10};
    for (auto* node = game_->unitStacks[hex.x][hex.y].Head(); node != nullptr; node = node->next) {
      node->value.Set(kOnWall);
    }
  }

  TitleScope title_;
  std::string previousHome_;
  std::unique_ptr<Control> game_;
  wxFrame* frame_ = nullptr;
  UnitMapView* view_ = nullptr;
};

TEST_F(Unit3DDrawTest, DemoBattleFiguresOnBasesWithFlags) {
  const HexCoor centre{17, 17};
  const wxImage figures = Show(kZoom3DNormal, centre);
  Save(figures, "units3d_veldmark_zoom4");
  Save(Show(kZoom3DOut, {22, 18}), "units3d_veldmark_zoom3");

  view_->switches.unitsShown = false;
  view_->switches3D.basesShown = false;
  const wxImage unitsOff = Show(kZoom3DNormal, centre);
  view_->switches.unitsShown = true;
  view_->switches3D.basesShown = true;
  ASSERT_EQ(unitsOff.GetSize(), figures.GetSize());
  for (const HexCoor hex : {HexCoor{15, 14}, HexCoor{17, 16}}) {
    EXPECT_GT(DifferingPixels(figures, unitsOff, FigureBox(hex.x, hex.y)), 400) << hex.x << ", " << hex.y;
  }

  // Without flags the figures stand alone: fewer pixels change.
  view_->switches3D.flagsShown = false;
  const wxImage noFlags = Show(kZoom3DNormal, centre);
  view_->switches3D.flagsShown = true;
  EXPECT_GT(DifferingPixels(figures, noFlags, FigureBox(17, 16)), 50);

  view_->switches.divisionColours = true;
  Save(Show(kZoom3DNormal, centre), "units3d_veldmark_colours_zoom4");
}

TEST_F(Unit3DDrawTest, UnitsOnAWallStandHigherAndTheFallenStayOnTheField) {
  const HexCoor centre{17, 17};
  const wxImage ground = Show(kZoom3DNormal, centre);
  PutOnWall({17, 16});
  PutOnWall({15, 14});
  game_->AddHexLosses(120, 16, 17, 0);
  game_->AddHexLosses(260, 16, 17, 4);
  game_->MarkCasualties(16, 17);
  game_->MarkGunWreck(18, 18);
  const wxImage walls = Show(kZoom3DNormal, centre);
  Save(walls, "units3d_walls_carnage_zoom4");
  EXPECT_GT(DifferingPixels(ground, walls, FigureBox(17, 16)), 400);
  EXPECT_GT(DifferingPixels(ground, walls, FigureBox(16, 17)), 100);

  view_->switches3D.carnageShown = false;
  const wxImage noCarnage = Show(kZoom3DNormal, centre);
  EXPECT_GT(DifferingPixels(walls, noCarnage, FigureBox(16, 17)), 100);
}

}  // namespace
