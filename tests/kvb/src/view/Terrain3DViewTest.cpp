// The raised 3D zooms of the map view on the small sample map, and a map's pre-painted
// picture in their place. The pictures are kept in the screenshot folder for a person to
// look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "common/addons/Auxiliary.h"
#include "common/xmfc/MessagePump.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapPenOptions.h"
#include "kvb/src/view/window/ClipRegionStack.h"
#include "kvb/src/view/window/HexClipRegions3D.h"
#include "kvb/src/view/window/LineStamps.h"
#include "kvb/src/view/window/MapDraw.h"
#include "kvb/src/view/window/PaintedMapPicture.h"
#include "kvb/src/view/window/Terrain3DPainter.h"
#include "kvb/src/view/window/TerrainCache.h"
#include "tests/kvb/src/view/DifferingPixels.h"
#include "tests/kvb/src/view/SampleMapSource.h"
#include "tests/support/TempFolder.h"

namespace {

const std::filesystem::path kPictures(FWN_SCREENSHOT_DIR);

class Terrain3DViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousHome_ = GameHome();
    SetGameHome(FWN_GAME_HOME);
    ASSERT_TRUE(ReadSampleMap("HarlCrossing", grid_));
    frame_ = new wxFrame(nullptr, wxID_ANY, "3D map view", wxDefaultPosition, wxSize(1000, 700));
    view_ = new MapDraw(frame_, &grid_);
    frame_->Show();
    PumpMessages();
    view_->ResetView();
    PumpMessages();
  }
  void TearDown() override {
    if (frame_ != nullptr) frame_->Destroy();
    PumpMessages();
    SetGameHome(previousHome_);
  }

  // The whole map at the zoom as a picture, kept under the name.
  wxImage Snapshot(int zoom, const std::string& name) {
    view_->ApplyZoom(zoom, 10, 7);
    std::filesystem::create_directories(kPictures);
    const std::string path = (kPictures / (name + ".png")).string();
    view_->SaveSnapshot(path);
    wxImage picture(path, wxBITMAP_TYPE_PNG);
    EXPECT_TRUE(picture.IsOk()) << path;
    return picture;
  }
  wxColour CentreOf(const wxImage& picture, HexCoor hex) const {
    const int x = view_->HexX(hex.x, hex.y);
    const int y = view_->HexY(hex.x, hex.y);
    return {picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)};
  }

  HexGrid grid_;
  wxFrame* frame_ = nullptr;
  MapDraw* view_ = nullptr;
  std::string previousHome_;
};

// Each raised zoom draws the whole sample map; known hexes show their ground on the top face:
// the blocked ground in the north-east corner and the deep water of the river.
TEST_F(Terrain3DViewTest, SampleMapInBothRaisedZooms) {
  for (int zoom : {kZoom3DOut, kZoom3DNormal}) {
    const std::string name = "terrain3d_zoom" + std::to_string(zoom);
    const wxImage picture = Snapshot(zoom, name);
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetWidth(), view_->MapPixelWidth());
    EXPECT_EQ(CentreOf(picture, {19, 0}), wxColour(70, 66, 64)) << name;
    EXPECT_EQ(CentreOf(picture, {15, 4}), wxColour(58, 104, 178)) << name;
    EXPECT_TRUE(view_->BackBufferPicture().SaveFile((kPictures / (name + "_window.png")).string(), wxBITMAP_TYPE_PNG));
  }
  view_->showOutlines = true;
  view_->showContours = true;
  view_->ApplyZoom(kZoom3DNormal, 6, 9);
  EXPECT_TRUE(view_->BackBufferPicture().SaveFile((kPictures / "terrain3d_zoom4_outlines.png").string(), wxBITMAP_TYPE_PNG));
}

// "altoutline" lightens the raised zooms' grid lines as it does the flat ones'.
TEST_F(Terrain3DViewTest, AlternativeOutlinesLightenTheRaisedGrid) {
  const auto countOf = [](const wxImage& picture, const wxColour& colour) {
    int count = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
      for (int x = 0; x < picture.GetWidth(); ++x) {
        count += wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)) == colour;
      }
    }
    return count;
  };
  const wxColour dark(65, 67, 29);
  const wxColour light(121, 131, 132);
  view_->showOutlines = true;
  view_->ApplyZoom(kZoom3DNormal, 6, 9);
  const wxImage darkGrid = view_->BackBufferPicture();
  MapPenOptions::lightGrid = true;
  view_->RedrawView();
  const wxImage lightGrid = view_->BackBufferPicture();
  MapPenOptions::lightGrid = false;
  EXPECT_TRUE(lightGrid.SaveFile((kPictures / "terrain3d_zoom4_light_outlines.png").string(), wxBITMAP_TYPE_PNG));
  EXPECT_GT(countOf(darkGrid, dark), 1000);
  EXPECT_LT(countOf(darkGrid, light), 50);
  EXPECT_GT(countOf(lightGrid, light), 1000);
  EXPECT_LT(countOf(lightGrid, dark), 50);
}

// Painted on black, as the view's fresh pictures are, the raised terrain is laid in memory:
// with the grid's outlines between the cells, the features and hexsides laid over them and
// the cells a higher hex in front cuts away, the whole map must come out to the pixel as
// drawing each cell and line on the context does. The pictures reach past the map, whose
// margin is left out, as the view's are. A forest and a village stand two levels above the
// hex in front, whose slope draws them again under the clip of their hex, and the hex beside
// that one in front stands higher still, cutting into the clip.
TEST_F(Terrain3DViewTest, TerrainLaidInMemoryMatchesItsCellsDrawnOneByOne) {
  for (const auto& [hex, terrain] :
       {std::pair(HexCoor{6, 6}, TerrainType::Forest), std::pair(HexCoor{9, 8}, TerrainType::Village)}) {
    grid_.Cell(hex.x, hex.y) = {.terrain = terrain, .level = 2};
    HexCoor front;
    HexCoor beside;
    ASSERT_TRUE(grid_.Neighbor(HexDirection::Down, hex.x, hex.y, front));
    ASSERT_TRUE(grid_.Neighbor(HexDirection::DownRight, hex.x, hex.y, beside));
    grid_.Cell(front.x, front.y) = {.terrain = TerrainType::Clear, .level = 0};
    grid_.Cell(beside.x, beside.y) = {.terrain = TerrainType::Clear, .level = 4};
  }
  view_->MapContentsChanged();
  view_->showOutlines = true;
  const int margin = TerrainCache::kTileMargin;
  const auto painted = [this](bool inMemory) {
    const MapRect area{-margin, -margin, view_->MapPixelWidth() + margin, view_->MapPixelHeight() + margin};
    wxBitmap picture(area.Width(), area.Height(), 24);
    {
      wxMemoryDC dc(picture);
      dc.SetBackground(*wxBLACK_BRUSH);
      dc.Clear();
      dc.SetDeviceOrigin(margin, margin);
      ClipRegionStack clips;
      HexClipRegions3D hexClips;
      LineStamps stamps;
      const PaintedMapPicture none;
      Terrain3DPainter painter(dc, *view_, view_->Sprites(), clips, hexClips, 0);
      if (inMemory) {
        painter.PaintOnBlack(area, none, stamps);
      } else {
        painter.Paint(area, none);
      }
    }
    return picture.ConvertToImage().GetSubImage({margin, margin, view_->MapPixelWidth(), view_->MapPixelHeight()});
  };
  for (const int zoom : {kZoom3DOut, kZoom3DNormal}) {
    for (const bool light : {false, true}) {
      SCOPED_TRACE("zoom " + std::to_string(zoom) + (light ? ", light grid" : ""));
      MapPenOptions::lightGrid = light;
      view_->ApplyZoom(zoom, 10, 7);
      EXPECT_EQ(DifferingPixels(painted(true), painted(false)), 0);
    }
  }
  MapPenOptions::lightGrid = false;
}

// The current hex's outline is cut where a higher hex in front hides it: (17, 13) stands a
// level above (17, 12).
TEST_F(Terrain3DViewTest, CurrentHexOutlineStopsAtTheHigherHexInFront) {
  view_->SetHexBlink();  // keep the outline lit
  view_->ApplyZoom(kZoom3DNormal, 17, 11);
  view_->SetCurrentHex(17, 12);
  const wxImage window = view_->BackBufferPicture();
  EXPECT_TRUE(window.SaveFile((kPictures / "terrain3d_current_hex.png").string(), wxBITMAP_TYPE_PNG));
  // The 2-pixel pen may fall a pixel to either side of the edge.
  const auto isRed = [&window](MapPoint point) {
    for (int y = point.y - 1; y <= point.y + 1; ++y) {
      if (window.GetRed(point.x, y) > 200 && window.GetGreen(point.x, y) < 60) return true;
    }
    return false;
  };
  const auto inWindow = [this](MapPoint point) {
    return MapPoint{point.x - view_->ScrollOffsetX(), point.y - view_->ScrollOffsetY()};
  };
  const auto outline = view_->HexOutline(17, 12);
  const MapPoint top{(outline[0].x + outline[1].x) / 2, outline[0].y};
  const MapPoint bottom{(outline[3].x + outline[4].x) / 2, outline[3].y};
  EXPECT_TRUE(isRed(inWindow(top)));
  EXPECT_FALSE(isRed(inWindow(bottom)));
}

// A map with a picture in "Maps/" shows it in place of the terrain: one picture pixel a map
// pixel in the 3D normal zoom, shrunk to 55/111 of its width and half its height in the 3D
// zoom-out, black beyond it.
TEST_F(Terrain3DViewTest, PrePaintedPictureReplacesTheTerrain) {
  TempFolder home;
  std::filesystem::create_directories(home / "Maps");
  wxImage painted(1110, 800);
  for (int y = 0; y < painted.GetHeight(); ++y) {
    for (int x = 0; x < painted.GetWidth(); ++x) painted.SetRGB(x, y, x % 256, y % 256, 128);
  }
  ASSERT_TRUE(painted.SaveFile((home / "Maps" / "Harl.bmp").string(), wxBITMAP_TYPE_BMP));
  SetGameHome(home.Path().string());
  view_->mapName = "Harl.map";
  view_->ResetView();
  ASSERT_NE(view_->PaintedMap(), nullptr);

  const wxImage normal = Snapshot(kZoom3DNormal, "terrain3d_painted_zoom4");
  ASSERT_TRUE(normal.IsOk());
  EXPECT_EQ(wxColour(normal.GetRed(300, 200), normal.GetGreen(300, 200), normal.GetBlue(300, 200)),
            wxColour(300 % 256, 200, 128));
  EXPECT_EQ(wxColour(normal.GetRed(1109, 799), normal.GetGreen(1109, 799), normal.GetBlue(1109, 799)),
            wxColour(1109 % 256, 799 % 256, 128));
  EXPECT_EQ(normal.GetBlue(1110, 100), 0);  // black right of the picture
  EXPECT_EQ(normal.GetBlue(100, 800), 0);   // and below it

  const wxImage out = Snapshot(kZoom3DOut, "terrain3d_painted_zoom3");
  ASSERT_TRUE(out.IsOk());
  EXPECT_EQ(out.GetBlue(549, 100), 128);
  EXPECT_EQ(out.GetBlue(550, 100), 0);
  EXPECT_EQ(out.GetBlue(100, 399), 128);
  EXPECT_EQ(out.GetBlue(100, 400), 0);
  // The grid lines are drawn over the picture when they are shown.
  view_->showOutlines = true;
  view_->ApplyZoom(kZoom3DNormal, 5, 5);
  EXPECT_TRUE(view_->BackBufferPicture().SaveFile((kPictures / "terrain3d_painted_outlines.png").string(), wxBITMAP_TYPE_PNG));
}

// The raised forest, orchard and village cells for hexes crossed by roads are drawn over the
// roads, centred where the road cells are: every way from the face centre to a side stays
// clear, and the trees and houses stand beside it.
TEST(Terrain3DSheetTest, RoadCrossedCellsLeaveTheRoadsFree) {
  struct Rows {
    const char* sheet;
    int cellHeight;
    int faceY;  // the face centre, where the road cells' centre falls
    int firstRow, lastRow;
  };
  const Rows table[] = {{"3DTrees100", 94, 47, 2, 5}, {"3DFeatures100", 140, 85, 4, 5}};
  // The ends of the six ways in a road cell, from its centre.
  const wxPoint ends[] = {{0, -32}, {44, -16}, {44, 16}, {0, 32}, {-44, 16}, {-44, -16}};
  for (const Rows& rows : table) {
    const std::filesystem::path path = std::filesystem::path(FWN_GAME_HOME) / "Map" / (std::string(rows.sheet) + ".png");
    const wxImage sheet(path.string(), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(sheet.IsOk() && sheet.HasAlpha()) << path;
    for (int row = rows.firstRow; row <= rows.lastRow; ++row) {
      for (int column = 0; column < 6; ++column) {
        const int cx = column * 150 + 75;
        const int cy = row * rows.cellHeight + rows.faceY;
        for (const wxPoint& end : ends) {
          for (int tenth = 0; tenth <= 10; ++tenth) {
            const int x = cx + end.x * tenth / 10;
            const int y = cy + end.y * tenth / 10;
            EXPECT_EQ(sheet.GetAlpha(x, y), 0) << rows.sheet << " row " << row << " column " << column << " at " << x
                                               << ", " << y;
          }
        }
        int painted = 0;
        for (int y = row * rows.cellHeight; y < (row + 1) * rows.cellHeight; ++y) {
          for (int x = column * 150; x < (column + 1) * 150; ++x) painted += sheet.GetAlpha(x, y) != 0;
        }
        EXPECT_GT(painted, 300) << rows.sheet << " row " << row << " column " << column;
      }
    }
  }
}

}  // namespace
