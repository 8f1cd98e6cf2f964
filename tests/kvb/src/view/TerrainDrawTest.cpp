// The flat terrain layers, the text layers and the reduced map as a player sees them:
// pictures of the sample map at every zoom and season, and pixels of known hexes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include "common/addons/Auxiliary.h"
#include "common/xmfc/MessagePump.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/window/JumpMap.h"
#include "tests/common/xmfc/PaintedScreenshot.h"
#include "tools/mapmaker/MapSource.h"

namespace {

// The map view with a chosen season that records the areas it draws.
class SeasonalMapView : public JumpMap {
public:
  using JumpMap::JumpMap;
  int Season() const override { return season; }
  void DrawArea(wxDC& dc, const MapRect& area) override {
    areas.push_back(area);
    JumpMap::DrawArea(dc, area);
  }

  int season = 0;
  std::vector<MapRect> areas;
};

std::filesystem::path PictureFolder() {
  const std::filesystem::path folder(FWN_SCREENSHOT_DIR);
  std::filesystem::create_directories(folder);
  return folder;
}

void SavePicture(const wxImage& picture, const std::string& name) {
  EXPECT_TRUE(picture.SaveFile((PictureFolder() / (name + ".png")).string(), wxBITMAP_TYPE_PNG)) << name;
}

struct Rgb {
  int red, green, blue;
};

// Within a few steps on every channel (sheets are drawn without smoothing, but scaled).
bool Near(const wxImage& image, int x, int y, Rgb colour, int tolerance = 12) {
  return std::abs(image.GetRed(x, y) - colour.red) <= tolerance && std::abs(image.GetGreen(x, y) - colour.green) <= tolerance &&
         std::abs(image.GetBlue(x, y) - colour.blue) <= tolerance;
}

int CountNear(const wxImage& image, const wxRect& box, Rgb colour) {
  int count = 0;
  for (int x = box.GetLeft(); x <= box.GetRight(); ++x) {
    for (int y = box.GetTop(); y <= box.GetBottom(); ++y) count += Near(image, x, y, colour, 6) ? 1 : 0;
  }
  return count;
}

// Colours of the generated art.
constexpr Rgb kPike{150, 40, 30};
constexpr Rgb kRoad{136, 96, 56};
constexpr Rgb kBridgePlanks{128, 88, 48};
constexpr Rgb kSlopeHachure{120, 90, 60};
constexpr Rgb kRiver{58, 104, 178};
constexpr Rgb kFrozenRiver{176, 206, 230};
constexpr Rgb kTrees{40, 96, 44};

class TerrainDrawTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousHome_ = GameHome();
    SetGameHome(FWN_GAME_HOME);
  }
  void TearDown() override {
    if (frame_ != nullptr) frame_->Destroy();
    PumpMessages();
    SetGameHome(previousHome_);
  }

  void ReadSampleMap() {
    std::ifstream in(std::filesystem::path(FWN_MAP_SOURCES_DIR) / "HarlCrossing.txt");
    MapSource source;
    ASSERT_TRUE(source.Read(in, "HarlCrossing.txt", grid_)) << source.Error();
  }

  void OpenView(int width, int height) {
    frame_ = new wxFrame(nullptr, wxID_ANY, "Terrain");
    view_ = new SeasonalMapView(frame_, &grid_);
    frame_->Show();
    PumpMessages();
    frame_->SetClientSize(width, height);
    PumpMessages();
    view_->ResetView();
    view_->SetHexBlink();  // no blink ticks between the pictures
    PumpMessages();
  }

  // Shows the season's art at the zoom with the whole map from its top-left corner.
  wxImage Show(int season, int zoom) {
    view_->season = season;
    view_->ResetView();
    view_->ApplyZoom(zoom, 0, 0);
    view_->StoreCurrentHex(grid_.Width() - 1, grid_.Height() - 1);
    view_->currentHexLit = false;
    view_->RedrawView();
    return view_->BackBufferPicture();
  }

  // In the window's pixels: a map smaller than the window stands in its middle.
  wxPoint Centre(int x, int y) const {
    return {view_->HexX(x, y) - view_->ScrollOffsetX(), view_->HexY(x, y) - view_->ScrollOffsetY()};
  }

  std::string previousHome_;
  HexGrid grid_;
  wxFrame* frame_ = nullptr;
  SeasonalMapView* view_ = nullptr;
};

TEST_F(TerrainDrawTest, SampleMapAtEveryZoomAndSeason) {
  ReadSampleMap();
  OpenView(640, 480);
  const char* kSeasons[] = {"summer", "snow", "frozen", "autumn", "arid"};
  for (int season = 0; season < 5; ++season) {
    view_->season = season;
    view_->ResetView();
    for (int zoom = 0; zoom < kZoomLevelCount; ++zoom) {
      view_->ApplyZoom(zoom, 0, 0);
      const std::string name = std::string("terrain_") + kSeasons[season] + "_zoom" + std::to_string(zoom);
      const std::filesystem::path file = PictureFolder() / (name + ".png");
      view_->SaveSnapshot(file.string());
      wxImage picture;
      ASSERT_TRUE(picture.LoadFile(file.string())) << name;
      EXPECT_EQ(picture.GetWidth(), view_->MapPixelWidth()) << name;
    }
  }
  view_->season = 0;
  view_->ResetView();
  EXPECT_FALSE(PaintedScreenshot(*view_, "terrain_window_sample_map").empty());
}

// A small map of known hexes: a road crossing, a bridge, a slope, a river with a ford and a
// road through a forest.
TEST_F(TerrainDrawTest, KnownHexesShowTheirFeatures) {
  grid_.Init(8, 6);
  MapCell& crossing = grid_.Cell(2, 2);
  crossing.Features(HexsideFeature::Road) = DirectionSet(HexDirection::Up.Value() | HexDirection::Down.Value());
  crossing.Features(HexsideFeature::Pike) = DirectionSet(HexDirection::DownRight.Value());
  MapCell& bridge = grid_.Cell(4, 2);
  bridge.Features(HexsideFeature::Creek) = DirectionSet(HexDirection::UpRight.Value());
  bridge.Features(HexsideFeature::Road) = DirectionSet(HexDirection::UpRight.Value());
  grid_.Cell(2, 4).level = 3;  // stands above its neighbours
  grid_.maxLevel = 3;
  MapCell& river = grid_.Cell(6, 3);
  river.terrain = TerrainType::Water;
  river.Features(HexsideFeature::Path) = DirectionSet(HexDirection::Up.Value());
  MapCell& wood = grid_.Cell(5, 1);
  wood.terrain = TerrainType::Forest;
  wood.Features(HexsideFeature::Road) = DirectionSet(HexDirection::Up.Value() | HexDirection::Down.Value());
  OpenView(640, 480);

  const wxImage summer = Show(0, kZoom2DNormal);
  SavePicture(summer, "terrain_known_hexes_summer");
  const wxPoint cross = Centre(2, 2);
  EXPECT_TRUE(Near(summer, cross.x, cross.y, kPike));                           // the pike's end over the road
  EXPECT_TRUE(Near(summer, cross.x, cross.y - view_->HalfHexHeight() / 2, kRoad));  // the road running up
  // The bridge lies across the middle of the Up-Right side.
  const wxPoint bridgeCentre = Centre(4, 2);
  const wxPoint side(bridgeCentre.x + (view_->ColumnPitch() / 2), bridgeCentre.y - view_->HalfHexHeight() / 2);
  EXPECT_GT(CountNear(summer, wxRect(side.x - 3, side.y - 3, 7, 7), kBridgePlanks), 10);
  // Hachures inside the raised hex's top edge, only while slopes are shown.
  const wxPoint hill = Centre(2, 4);
  const wxRect topEdge(hill.x - view_->HexInset(), hill.y - view_->HalfHexHeight() + 1, 2 * view_->HexInset(), 8);
  EXPECT_GT(CountNear(summer, topEdge, kSlopeHachure), 6);
  // The river shows water between the sand of its banks, and the ford over it.
  const wxPoint ford = Centre(6, 3);
  const wxRect riverBox(ford.x - view_->HexInset(), ford.y - view_->HalfHexHeight() / 2, 2 * view_->HexInset(),
                        view_->HalfHexHeight());
  // The bank's sand grains cover every other pixel of the river, the ford all of its middle.
  const wxRect fordBox(ford.x - 2, ford.y - 2, 5, 5);
  EXPECT_EQ(CountNear(summer, fordBox, kRiver), 0);
  EXPECT_GT(CountNear(summer, riverBox, kRiver), 40);
  // The trees of a forest crossed by a road stand beside it, not on it.
  const wxPoint woodCentre = Centre(5, 1);
  for (int dy : {-view_->HalfHexHeight() / 2, 0, view_->HalfHexHeight() / 2}) {
    EXPECT_TRUE(Near(summer, woodCentre.x, woodCentre.y + dy, kRoad)) << dy;
  }
  const wxRect woodBox(woodCentre.x - view_->HexInset(), woodCentre.y - view_->HalfHexHeight(), 2 * view_->HexInset(),
                       2 * view_->HalfHexHeight());
  EXPECT_GT(CountNear(summer, woodBox, kTrees), 40);

  view_->SetSlopes();
  EXPECT_EQ(CountNear(view_->BackBufferPicture(), topEdge, kSlopeHachure), 0);
  view_->SetSlopes();

  // On frozen ground the river is ice and has no ford.
  const wxImage frozen = Show(2, kZoom2DNormal);
  SavePicture(frozen, "terrain_known_hexes_frozen");
  EXPECT_GT(CountNear(frozen, fordBox, kFrozenRiver), 8);
  EXPECT_GT(CountNear(frozen, riverBox, kFrozenRiver), 40);
  EXPECT_EQ(CountNear(frozen, riverBox, kRiver), 0);
}

TEST_F(TerrainDrawTest, TextLayersOverTheMap) {
  ReadSampleMap();
  OpenView(640, 480);
  view_->ApplyZoom(kZoom2DOut, 0, 0);
  view_->showElevations = true;
  view_->SetLabels(true);
  view_->areas.clear();
  view_->ShowHexText("2 hexes B", 6, 4, false);
  // Nine characters at zoom 1: two columns each side of the hex, one row above and below.
  ASSERT_EQ(view_->areas.size(), 1u);
  EXPECT_EQ(view_->areas[0].Width(), 4 * view_->ColumnPitch());
  EXPECT_EQ(view_->areas[0].Height(), 2 * view_->HexHeight());

  const wxImage picture = view_->BackBufferPicture();
  SavePicture(picture, "terrain_text_layers");
  EXPECT_FALSE(PaintedScreenshot(*view_, "terrain_window_text_layers").empty());
  const wxPoint text = Centre(6, 4);
  EXPECT_GT(CountNear(picture, wxRect(text.x - 25, text.y - 12, 50, 20), {255, 0, 0}), 10);
  // The label "Ashby" at (4.5, 3.2) sits in its white box.
  const int labelX = view_->HexXAt(4.5) - view_->ScrollOffsetX();
  const int labelY = view_->HexTopAt(4.5, 3.2) - view_->ScrollOffsetY();
  EXPECT_GT(CountNear(picture, wxRect(labelX - 30, labelY - 12, 60, 16), {255, 255, 255}), 40);
  // The compass words stand in white boxes beside the compass hex, whatever brush the
  // layers below left behind.
  const wxPoint belowCompass = Centre(view_->compassHex.x, view_->compassHex.y + 1);
  EXPECT_GT(CountNear(picture, wxRect(belowCompass.x - 8, belowCompass.y - 6, 16, 12), {255, 255, 255}), 40);

  view_->ShowHexText("", -1, -1, false);
  EXPECT_EQ(CountNear(view_->BackBufferPicture(), wxRect(text.x - 25, text.y - 12, 50, 20), {255, 0, 0}), 0);
}

// A compass word stands on the baseline half its height below the neighbour's centre: the
// sample map points north, so "S" stands below the compass hex, its lowest ink a pixel
// above that baseline. (The words sat higher in their boxes before: the pictures with the
// compass, "terrain_text_layers" among them, change there only.)
TEST_F(TerrainDrawTest, CompassWordsStandOnTheirBaseline) {
  ReadSampleMap();
  ASSERT_EQ(grid_.properties.compassOrientation, 0);
  OpenView(640, 480);
  view_->ApplyZoom(kZoom2DOut, 0, 0);
  view_->SetLabels(true);
  const wxImage picture = view_->BackBufferPicture();
  SavePicture(picture, "terrain_compass_words");

  wxBitmap scratch(8, 8, 24);
  wxMemoryDC measure(scratch);
  measure.SetFont(wxFont(wxFontInfo(wxSize(0, 12)).FaceName("Times New Roman")));
  const wxSize word = measure.GetTextExtent("S");
  const wxPoint below = Centre(view_->compassHex.x, view_->compassHex.y + 1);
  const int baseline = below.y + word.y / 2;
  // Inside the word's box, above its bottom edge.
  const int boxBottom = below.y - word.y / 2 + word.y + word.y / 4 - 1;
  int lowestInk = -1;
  for (int y = below.y - word.y / 2 + 1; y < boxBottom; ++y) {
    for (int x = below.x - word.x / 2; x < below.x + word.x / 2; ++x) {
      if (picture.GetRed(x, y) < 100 && picture.GetGreen(x, y) < 100 && picture.GetBlue(x, y) < 100) lowestInk = y;
    }
  }
  EXPECT_NEAR(lowestInk, baseline - 1, 1);
}

// The jump dialog's picture, in a test window that paints it as the dialog does.
TEST_F(TerrainDrawTest, ReducedMapInATestWindow) {
  ReadSampleMap();
  OpenView(640, 480);
  view_->SetCurrentHex(9, 9);
  // Beside the map view's frame, so that the screenshot shows the dialog.
  wxFrame* dialog = new wxFrame(frame_, wxID_ANY, "Jump", wxPoint(700, 60));
  wxPanel* panel = new wxPanel(dialog);
  panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
  panel->Bind(wxEVT_PAINT, [this, panel](wxPaintEvent&) {
    wxPaintDC dc(panel);
    const wxSize size = panel->GetClientSize();
    view_->DrawReducedMap(dc, size.x, size.y);
  });
  dialog->SetClientSize(320, 300);
  dialog->Show();
  PumpMessages();
  EXPECT_FALSE(PaintedScreenshot(*panel, "terrain_reduced_map_window").empty());
  ASSERT_TRUE(view_->ReducedMapPicture().IsOk());
  EXPECT_EQ(view_->ReducedMapPicture().GetSize(), panel->GetClientSize());

  // Painting again at the same size copies the same picture; another size builds a new one.
  const wxObjectRefData* built = view_->ReducedMapPicture().GetRefData();
  panel->Refresh();
  panel->Update();
  PumpMessages();
  EXPECT_EQ(view_->ReducedMapPicture().GetRefData(), built);
  dialog->SetClientSize(400, 360);
  PumpMessages();
  panel->Refresh();
  panel->Update();
  PumpMessages();
  EXPECT_EQ(view_->ReducedMapPicture().GetSize(), panel->GetClientSize());

  // A view reset (a scenario opened) drops it until the next paint.
  view_->ResetView();
  EXPECT_FALSE(view_->ReducedMapPicture().IsOk());
  EXPECT_FALSE(PaintedScreenshot(*panel, "terrain_reduced_map_window_after_reset").empty());
  EXPECT_TRUE(view_->ReducedMapPicture().IsOk());
}

TEST_F(TerrainDrawTest, ReducedMapMarksTheCurrentHexAndTheVisibleArea) {
  grid_.Init(10, 10);
  OpenView(200, 150);
  view_->ApplyZoom(kZoom2DOut, 0, 0);
  view_->StoreCurrentHex(0, 0);
  wxBitmap bitmap(286, 345, 24);
  {
    wxMemoryDC dc(bitmap);
    view_->DrawReducedMap(dc, 286, 345);
  }
  const wxImage picture = bitmap.ConvertToImage();
  SavePicture(picture, "terrain_reduced_map_marks");
  // The map picture is 286 x 345 at zoom 1: the mark of hex (0, 0) stands at (26, 45) +- 3.
  EXPECT_GT(CountNear(picture, wxRect(22, 44, 3, 3), {255, 0, 0}), 0);
  EXPECT_GT(CountNear(picture, wxRect(28, 44, 3, 3), {255, 0, 0}), 0);
  EXPECT_GT(CountNear(picture, wxRect(25, 41, 3, 3), {255, 0, 0}), 0);
  EXPECT_FALSE(Near(picture, 26, 45, {255, 0, 0}, 0));
  // The frame of the visible area (the view's client area from the map's corner).
  const wxSize client = view_->GetClientSize();
  EXPECT_TRUE(Near(picture, client.x / 2, client.y, {255, 58, 0}, 0));
  EXPECT_TRUE(Near(picture, client.x, client.y / 2, {255, 58, 0}, 0));
}

// A map smaller than the view stands in its middle: the view reaches past the map on every
// side, and the frame of the visible area runs along the jump map's edges, all four shown.
TEST_F(TerrainDrawTest, TheVisibleFrameOfACentredMapStaysOnTheJumpMap) {
  grid_.Init(10, 10);
  OpenView(640, 600);
  view_->ApplyZoom(kZoom2DOut, 0, 0);
  ASSERT_LT(view_->ScrollOffsetX(), 0);
  ASSERT_LT(view_->ScrollOffsetY(), 0);
  constexpr int kWidth = 286;
  constexpr int kHeight = 345;
  wxBitmap bitmap(kWidth, kHeight, 24);
  {
    wxMemoryDC dc(bitmap);
    view_->DrawReducedMap(dc, kWidth, kHeight);
  }
  const wxImage picture = bitmap.ConvertToImage();
  SavePicture(picture, "terrain_reduced_map_centred_frame");
  constexpr Rgb kFrame{255, 58, 0};
  EXPECT_GT(CountNear(picture, wxRect(0, kHeight / 3, 3, kHeight / 3), kFrame), 0) << "left side";
  EXPECT_GT(CountNear(picture, wxRect(kWidth - 3, kHeight / 3, 3, kHeight / 3), kFrame), 0) << "right side";
  EXPECT_GT(CountNear(picture, wxRect(kWidth / 3, 0, kWidth / 3, 3), kFrame), 0) << "top side";
  EXPECT_GT(CountNear(picture, wxRect(kWidth / 3, kHeight - 3, kWidth / 3, 3), kFrame), 0) << "bottom side";
}

}  // namespace
