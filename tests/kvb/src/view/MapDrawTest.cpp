#include "kvb/src/view/window/MapDraw.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "common/addons/Auxiliary.h"
#include "common/xmfc/MessagePump.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/window/MapCursors.h"
#include "tests/common/xmfc/PaintedScreenshot.h"
#include "tests/kvb/src/view/SampleMapSource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

// The map view with a chosen season that records every area it was asked to draw.
class RecordingMapView : public MapDraw {
public:
  using MapDraw::MapDraw;
  void DrawArea(wxDC& dc, const MapRect& area) override {
    areas.push_back(area);
    MapDraw::DrawArea(dc, area);
  }
  int Season() const override { return season; }

  std::vector<MapRect> areas;
  int season = 0;
};

// Keeps the picture the view paints its window from, for a person to look at. Each test
// also takes one screenshot of the window: under the virtual display a second capture in
// the same process can still show the first one's picture (ctest runs each test alone).
void SavePicture(MapDraw& view, const std::string& name) {
  const std::filesystem::path folder(FWN_SCREENSHOT_DIR);
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(view.BackBufferPicture().SaveFile((folder / (name + ".png")).string(), wxBITMAP_TYPE_PNG)) << name;
}

bool IsRed(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) < 60;
}

class MapDrawTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousHome_ = GameHome();
    SetGameHome(FWN_GAME_HOME);
    ASSERT_TRUE(ReadSampleMap("HarlCrossing", grid_));
    frame_ = new wxFrame(nullptr, wxID_ANY, "Map view");
    view_ = new RecordingMapView(frame_, &grid_);
    frame_->Show();
    PumpMessages();
    frame_->SetClientSize(640, 480);
    PumpMessages();
    view_->ResetView();
    view_->SetHexBlink();  // the blink ticks would add redraws to what the tests count
    PumpMessages();
    view_->areas.clear();
  }
  void TearDown() override {
    if (frame_ != nullptr) frame_->Destroy();
    PumpMessages();
    SetGameHome(previousHome_);
  }

  // A point on the top edge of the hex's outline, in window pixels.
  wxPoint TopEdgeOf(HexCoor hex) const {
    return {view_->HexX(hex.x, hex.y) - view_->ScrollOffsetX(),
            view_->HexY(hex.x, hex.y) - view_->HalfHexHeight() - view_->ScrollOffsetY()};
  }

  std::string previousHome_;
  HexGrid grid_;
  wxFrame* frame_ = nullptr;
  RecordingMapView* view_ = nullptr;
};

TEST_F(MapDrawTest, ShowsTheSampleMapFromTheGeneratedArt) {
  for (int slot = 0; slot < kMapArtSlotCount; ++slot) {
    EXPECT_NE(view_->Art().Slot(slot), nullptr) << MapArtSlotNames()[slot];
  }
  ASSERT_NE(view_->SymbolSheet(), nullptr);
  EXPECT_EQ(MapDraw::PublishedSymbolSheet(), view_->SymbolSheet());
  const wxImage picture = view_->BackBufferPicture();
  // The centre of hex (2, 2) shows ground, not the black outside the map.
  const int x = view_->HexX(2, 2) - view_->ScrollOffsetX();
  const int y = view_->HexY(2, 2) - view_->ScrollOffsetY();
  EXPECT_GT(picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y), 60);
  EXPECT_FALSE(PaintedScreenshot(*view_, "map_view_window_sample_map").empty());
  SavePicture(*view_, "map_view_sample_map");

  view_->showOutlines = true;
  view_->ApplyZoom(kZoom2DNormal, 5, 5);
  SavePicture(*view_, "map_view_sample_map_zoom2_outlines");
  view_->ApplyZoom(kZoom3DNormal, 5, 5);
  SavePicture(*view_, "map_view_sample_map_zoom4");
  view_->ApplyZoom(kZoom2DExtremeOut, 5, 5);
  SavePicture(*view_, "map_view_sample_map_zoom0");
}

// In 3D the page leaves rows for the raised ground, so a map that just fits the window can
// still scroll by a row or so: an axis that scrolls shows the map from its edge, and only an
// axis with nothing to scroll stands the map in the window's middle.
TEST_F(MapDrawTest, OnlyAnAxisThatDoesNotScrollIsCentred) {
  view_->ApplyZoom(kZoom3DOut, 0, 0);
  const int mapWidth = view_->MapPixelWidth();
  const int mapHeight = view_->MapPixelHeight();
  int scrollingWithRoomToSpare = 0;
  for (int height = mapHeight - 2 * view_->HexHeight(); height <= mapHeight + 4 * view_->HexHeight(); height += 4) {
    SCOPED_TRACE(height);
    frame_->SetClientSize(mapWidth + 3 * view_->ColumnPitch(), height);
    PumpMessages();
    view_->ApplyScrollScales();
    view_->ScrollTo(0, 0);
    const wxSize client = view_->GetClientSize();
    ASSERT_LE(view_->Columns().Range(), 0);
    EXPECT_EQ(view_->ScrollOffsetX(), -MapDraw::CentringMargin(client.x, mapWidth));
    if (view_->Rows().Range() > 0) {
      if (MapDraw::CentringMargin(client.y, mapHeight) > 0) ++scrollingWithRoomToSpare;
      EXPECT_EQ(view_->ScrollOffsetY(), 0) << "the map's top at the window's top";
    } else {
      EXPECT_EQ(view_->ScrollOffsetY(), -MapDraw::CentringMargin(client.y, mapHeight));
    }
  }
  EXPECT_GT(scrollingWithRoomToSpare, 0) << "no window height where the map fits and still scrolls";
}

TEST_F(MapDrawTest, BackBufferFollowsTheClientAreaAndGrowsWithIt) {
  const wxSize client = view_->GetClientSize();
  EXPECT_GE(view_->BackBufferSize().x, client.x);
  EXPECT_GE(view_->BackBufferSize().y, client.y);
  EXPECT_LT(view_->BackBufferSize().x, client.x + 50);  // sized from the window, not the screen

  frame_->SetClientSize(1200, 900);
  PumpMessages();
  const wxSize larger = view_->GetClientSize();
  EXPECT_GE(view_->BackBufferSize().x, larger.x);
  EXPECT_GE(view_->BackBufferSize().y, larger.y);
}

TEST_F(MapDrawTest, ScrollingOneColumnMovesThePictureAndDrawsOnlyTheNewStrip) {
  view_->ApplyZoom(kZoom2DNormal, 0, 0);  // the whole map fits the window at smaller zooms
  ASSERT_GT(view_->Columns().Range(), 0);
  ASSERT_GT(view_->Rows().Range(), 0);
  // The scroll bars that the larger zoom brings resize the client area a moment later, and
  // that resize centres the view on the current hex again: let it pass before scrolling.
  for (int round = 0; round < 10; ++round) {
    PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const wxImage before = view_->BackBufferPicture();
  view_->areas.clear();
  const int pitch = view_->ColumnPitch();

  view_->LineRight();
  PumpMessages();
  ASSERT_EQ(view_->Column(), 1);
  ASSERT_EQ(view_->areas.size(), 1u);
  const MapRect strip = view_->areas[0];
  const MapRect visible = view_->VisibleMapRect();
  EXPECT_EQ(strip, (MapRect{visible.right - pitch, visible.top, visible.right, visible.bottom}));

  // Everything left of the new strip is the old picture moved left by one column.
  const wxImage after = view_->BackBufferPicture();
  int moved = 0;
  int checked = 0;
  for (int x = 0; x + pitch < after.GetWidth() - pitch; x += 7) {
    for (int y = 0; y < after.GetHeight(); y += 11) {
      ++checked;
      moved += after.GetRed(x, y) == before.GetRed(x + pitch, y) && after.GetGreen(x, y) == before.GetGreen(x + pitch, y) &&
               after.GetBlue(x, y) == before.GetBlue(x + pitch, y);
    }
  }
  EXPECT_GT(moved, checked * 98 / 100) << moved << " of " << checked;
  SavePicture(*view_, "map_view_scrolled_one_column");
  EXPECT_FALSE(PaintedScreenshot(*view_, "map_view_window_scrolled_one_column").empty());

  view_->areas.clear();
  view_->LineDown();
  PumpMessages();
  ASSERT_EQ(view_->areas.size(), 1u);
  EXPECT_EQ(view_->areas[0].Height(), view_->HexHeight());
}

TEST_F(MapDrawTest, CurrentHexBlinks) {
  ASSERT_FALSE(view_->IsBlinking());  // ticks by hand first
  const HexCoor hex{3, 3};
  view_->SetCurrentHex(hex.x, hex.y);
  const wxPoint edge = TopEdgeOf(hex);
  EXPECT_TRUE(IsRed(view_->BackBufferPicture(), edge.x, edge.y));
  SavePicture(*view_, "map_view_current_hex_lit");
  EXPECT_FALSE(PaintedScreenshot(*view_, "map_view_window_current_hex_lit").empty());

  view_->OnTimer(MapDraw::kBlinkTimer);
  EXPECT_FALSE(view_->currentHexLit);
  EXPECT_FALSE(IsRed(view_->BackBufferPicture(), edge.x, edge.y));
  SavePicture(*view_, "map_view_current_hex_dark");

  view_->OnTimer(MapDraw::kBlinkTimer);
  EXPECT_TRUE(IsRed(view_->BackBufferPicture(), edge.x, edge.y));

  // The window's own timer keeps it blinking.
  view_->SetHexBlink();
  ASSERT_TRUE(view_->IsBlinking());
  view_->areas.clear();
  EXPECT_TRUE(WaitUntil([this] {
    PumpMessages();
    return view_->areas.size() >= 2;
  }));

  // With blinking off the outline stays.
  view_->SetHexBlink();
  EXPECT_FALSE(view_->IsBlinking());
  EXPECT_TRUE(view_->currentHexLit);
  EXPECT_TRUE(IsRed(view_->BackBufferPicture(), edge.x, edge.y));
}

TEST_F(MapDrawTest, ChoosingTheCurrentHexRedrawsItOnceAnotherHexRedrawsBoth) {
  view_->SetCurrentHex(4, 4);
  view_->areas.clear();
  view_->SetCurrentHex(4, 4);
  EXPECT_EQ(view_->areas.size(), 1u);
  view_->areas.clear();
  view_->SetCurrentHex(5, 4);
  ASSERT_EQ(view_->areas.size(), 2u);
  const int cx = view_->HexX(4, 4);
  const int cy = view_->HexY(4, 4);
  EXPECT_EQ(view_->areas[0], (MapRect{cx - view_->ColumnPitch(), cy - 2 * view_->HexHeight(), cx + view_->ColumnPitch(),
                                      cy + view_->HexHeight()}));
}

TEST_F(MapDrawTest, SnapshotOfTheWholeMapByExtension) {
  TempFolder folder;
  for (const char* name : {"map.png", "map.jpg", "map.BMP"}) {
    const std::string path = (folder / name).string();
    view_->SaveSnapshot(path);
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(path)) << name;
    EXPECT_EQ(picture.GetWidth(), 26 * 21) << name;
    EXPECT_EQ(picture.GetHeight(), 30 * 16 + 15) << name;
  }
  EXPECT_FALSE(view_->currentHexLit);  // no outline in the picture; the next tick brings it back
  for (const std::string name : {"map.gif", "map", "map.txt"}) {
    try {
      view_->SaveSnapshot((folder / name).string());
      ADD_FAILURE() << name << " was written";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Error writing snapshot file.") << name;
    }
  }
  EXPECT_THROW(view_->SaveSnapshot((folder / "missing" / "map.png").string()), std::runtime_error);
  // The view keeps working.
  view_->RedrawView();
}

TEST_F(MapDrawTest, SeasonChangeLoadsTheSeasonsArt) {
  const wxImage common = view_->Art().Slot(kArt2DGround)->Bitmap().ConvertToImage();
  view_->season = 1;
  view_->ResetView();
  EXPECT_EQ(view_->seasonFolder, "Snow/");
  EXPECT_EQ(view_->loadedSeason, 1);
  const wxImage snow = view_->Art().Slot(kArt2DGround)->Bitmap().ConvertToImage();
  EXPECT_GT(snow.GetRed(19, 16), common.GetRed(19, 16));  // snow is lighter than grass
  SavePicture(*view_, "map_view_snow");
  EXPECT_FALSE(PaintedScreenshot(*view_, "map_view_window_snow").empty());
}

// The pointers are black and white with smoothed edges: every pixel that shows is grey, none
// keeps a rim of the colour they were drawn on.
TEST(MapCursorPictureTest, NoPointerShowsAColouredFringe) {
  for (int index = 0; index < kMapCursorCount; ++index) {
    const wxImage picture = MapCursorPicture(index);
    int shown = 0;
    int fringe = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
      for (int x = 0; x < picture.GetWidth(); ++x) {
        const bool transparent = picture.HasAlpha() ? picture.GetAlpha(x, y) == 0
                                                    : picture.HasMask() && picture.IsTransparent(x, y);
        if (transparent) continue;
        ++shown;
        const int r = picture.GetRed(x, y), g = picture.GetGreen(x, y), b = picture.GetBlue(x, y);
        if (std::abs(r - g) > 16 || std::abs(g - b) > 16) ++fringe;
      }
    }
    EXPECT_GT(shown, 0) << index;
    EXPECT_EQ(fringe, 0) << "pointer " << index;
  }
}

// The view holds its six pointers from the start: each choice of size and mode shows its
// own over the map. Their pictures are kept for a person to look at.
TEST_F(MapDrawTest, EverySizeAndModeHasItsOwnPointer) {
  const std::filesystem::path folder(FWN_SCREENSHOT_DIR);
  std::filesystem::create_directories(folder);
  std::vector<wxCursor> shown;
  for (int index = 0; index < kMapCursorCount; ++index) {
    view_->SetCursorIndex(index);
    EXPECT_EQ(view_->CursorIndex(), index);
    const wxCursor pointer = view_->GetCursor();
    ASSERT_TRUE(pointer.IsOk()) << index;
    for (const wxCursor& other : shown) EXPECT_FALSE(pointer.IsSameAs(other)) << index;
    shown.push_back(pointer);
    const wxImage picture = MapCursorPicture(index);
    EXPECT_TRUE(picture.SaveFile((folder / ("map_cursor_" + std::to_string(index) + ".png")).string(), wxBITMAP_TYPE_PNG));
  }
  // Larger sizes are larger; the arrow points from its top-left, the cross hairs aim at
  // their centre.
  EXPECT_LT(MapCursorPicture(0).GetWidth(), MapCursorPicture(1).GetWidth());
  EXPECT_LT(MapCursorPicture(1).GetWidth(), MapCursorPicture(2).GetWidth());
  const wxImage fire = MapCursorPicture(5);
  EXPECT_EQ(fire.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), fire.GetWidth() / 2);
  EXPECT_LE(MapCursorPicture(2).GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), 2);
}

TEST(MapArtSetTest, BmpSheetsAreColourKeyedAndPngSheetsKeepTheirAlpha) {
  TempFolder home;
  const std::string previousHome = GameHome();
  SetGameHome(home.Path().string());
  std::filesystem::create_directories(home / "Map" / "Snow");
  wxImage picture(4, 4);
  picture.SetRGB(wxRect(0, 0, 4, 4), 255, 0, 255);
  picture.SetRGB(wxRect(1, 1, 2, 2), 10, 120, 10);
  ASSERT_TRUE(picture.SaveFile((home / "Map" / "Keyed.bmp").string(), wxBITMAP_TYPE_BMP));
  ASSERT_TRUE(picture.SaveFile((home / "Map" / "Snow" / "Plain.png").string(), wxBITMAP_TYPE_PNG));
  {
    std::ofstream broken(home / "Map" / "Plain.bmp");
    broken << "not a picture";
  }

  const auto keyed = MapArtSet::LoadSheet("Snow/", "Keyed");
  ASSERT_NE(keyed, nullptr);
  EXPECT_NE(keyed->Bitmap().GetMask(), nullptr);
  const auto plain = MapArtSet::LoadSheet("Snow/", "Plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Bitmap().GetMask(), nullptr);
  EXPECT_EQ(MapArtSet::LoadSheet("", "Plain"), nullptr);  // only the unreadable BMP: nothing, no message
  EXPECT_EQ(MapArtSet::LoadSheet("", "Missing"), nullptr);
  SetGameHome(previousHome);
}

TEST(ClipRegionStackTest, NestedRegionsIntersectAndPopRestores) {
  wxBitmap bitmap(40, 40, 24);
  wxMemoryDC dc(bitmap);
  ClipRegionStack stack;
  const auto fill = [&dc](const wxColour& colour) {
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, 40, 40);
  };
  fill(*wxBLACK);
  stack.Push(dc, wxRegion(0, 0, 20, 40));
  stack.Push(dc, wxRegion(10, 0, 30, 20));
  fill(*wxWHITE);  // only where both hold: x 10-19, y 0-19
  stack.Pop(dc);
  EXPECT_EQ(stack.Depth(), 1u);
  fill(*wxRED);  // the first region again: x 0-19 except what is white
  stack.Pop(dc);
  EXPECT_TRUE(stack.IsEmpty());
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_EQ(image.GetRed(30, 5), 0);      // outside both
  EXPECT_EQ(image.GetGreen(5, 30), 0);    // red: first region only
  EXPECT_EQ(image.GetRed(5, 30), 255);
  EXPECT_EQ(image.GetGreen(25, 5), 0);    // second region only: black
}

// A game home whose Maps folder holds river.bmp, 8 by 6 pixels, and a view of a small map.
class MapDrawPaintedMapTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousHome_ = GameHome();
    SetGameHome(home_.Path().string());
    std::filesystem::create_directories(home_ / "Maps");
    wxImage picture(8, 6);
    picture.SetRGB(wxRect(0, 0, 8, 6), 30, 60, 90);
    ASSERT_TRUE(picture.SaveFile(RiverPicture().string(), wxBITMAP_TYPE_BMP));
    grid_.Init(4, 4);
    frame_ = new wxFrame(nullptr, wxID_ANY, "Painted map");
    view_ = new MapDraw(frame_, &grid_);
  }
  void TearDown() override {
    if (frame_ != nullptr) frame_->Destroy();
    PumpMessages();
    SetGameHome(previousHome_);
  }

  std::filesystem::path RiverPicture() const { return home_ / "Maps" / "river.bmp"; }

  TempFolder home_;
  std::string previousHome_;
  HexGrid grid_;
  wxFrame* frame_ = nullptr;
  MapDraw* view_ = nullptr;
};

TEST_F(MapDrawPaintedMapTest, PicturePathComesFromTheMapNameAndStaysInMaps) {
  view_->mapName = "Maps/river.map";
  view_->LoadPaintedMap();
  ASSERT_NE(view_->PaintedMap(), nullptr);
  EXPECT_EQ(view_->PaintedMap()->Width(), 8);
  view_->mapName = "Maps/../river.map";
  view_->LoadPaintedMap();
  EXPECT_EQ(view_->PaintedMap(), nullptr);
  view_->mapName = "map";
  view_->LoadPaintedMap();
  EXPECT_EQ(view_->PaintedMap(), nullptr);
}

// The game and its view both ask for the picture when a game opens: the file is read once. A
// picture found in another place, or no longer found, is what the view then shows.
TEST_F(MapDrawPaintedMapTest, TheFileAlreadyReadIsNotReadAgain) {
  view_->mapName = "Maps/river.map";
  view_->LoadPaintedMap();
  ASSERT_NE(view_->PaintedMap(), nullptr);
  wxImage other(5, 4);
  ASSERT_TRUE(other.SaveFile(RiverPicture().string(), wxBITMAP_TYPE_BMP));
  view_->LoadPaintedMap();
  ASSERT_NE(view_->PaintedMap(), nullptr);
  EXPECT_EQ(view_->PaintedMap()->Width(), 8);

  TempFolder otherHome;
  std::filesystem::create_directories(otherHome / "Maps");
  ASSERT_TRUE(other.SaveFile((otherHome / "Maps" / "river.bmp").string(), wxBITMAP_TYPE_BMP));
  SetGameHome(otherHome.Path().string());
  view_->LoadPaintedMap();
  ASSERT_NE(view_->PaintedMap(), nullptr);
  EXPECT_EQ(view_->PaintedMap()->Width(), 5);

  SetGameHome(home_.Path().string());
  std::filesystem::remove(RiverPicture());
  view_->LoadPaintedMap();
  EXPECT_EQ(view_->PaintedMap(), nullptr);
}

}  // namespace
