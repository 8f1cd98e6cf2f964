// The map view copies its terrain from pictures it painted before: after every change of
// what the terrain looks like, a redraw must show what a view painting afresh shows, and a
// scroll must show what a full redraw shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "common/addons/Auxiliary.h"
#include "common/xmfc/MessagePump.h"
#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/view/MapPenOptions.h"
#include "kvb/src/view/geometry/ZoomLevel.h"
#include "kvb/src/view/window/MapDraw.h"
#include "kvb/src/view/window/TerrainCache.h"
#include "kvb/src/view/window/WxColour.h"
#include "tests/kvb/src/view/DifferingPixels.h"
#include "tests/kvb/src/view/SampleMapSource.h"
#include "tests/support/CaseNames.h"
#include "tests/support/IdleWork.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempFolder.h"

namespace {

// The map view with a season a test chooses.
class SeasonView : public MapDraw {
public:
  using MapDraw::MapDraw;
  int Season() const override { return season; }
  int season = 0;
};

class TerrainCacheViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousHome_ = GameHome();
    SetGameHome(FWN_GAME_HOME);
    ASSERT_TRUE(ReadSampleMap("Wendmoor", grid_));
    frame_ = new wxFrame(nullptr, wxID_ANY, "Terrain cache");
    view_ = new SeasonView(frame_, &grid_);
    frame_->Show();
    frame_->SetClientSize(640, 480);
    PumpMessages();
    view_->ResetView();
    view_->SetHexBlink();  // no blink ticks between the pictures
    view_->currentHexLit = false;
    PumpMessages();
  }
  void TearDown() override {
    MapPenOptions::lightGrid = false;
    if (frame_ != nullptr) frame_->Destroy();
    PumpMessages();
    SetGameHome(previousHome_);
  }

  wxImage Redrawn() {
    view_->currentHexLit = false;
    view_->RedrawView();
    return view_->BackBufferPicture();
  }
  // Painted with no picture of the terrain kept from before.
  wxImage Fresh() {
    view_->MapContentsChanged();
    return Redrawn();
  }
  // The part of the whole map, painted at once with no tiles, that the window shows.
  wxImage PaintedWhole() {
    const TempFolder folder;
    view_->SaveSnapshot((folder / "whole.png").string());
    const wxImage whole((folder / "whole.png").string());
    const MapRect shown = view_->VisibleMapRect();
    return whole.GetSubImage(wxRect(shown.left, shown.top, shown.Width(), shown.Height()));
  }

  // The window's picture with the grid's lines drawn over it one at a time, on a picture
  // reaching past the window's edges as the view's painting does.
  wxImage GridDrawnLineByLine(const wxImage& picture) {
    const int margin = TerrainCache::kTileMargin;
    wxImage wider(picture.GetWidth() + 2 * margin, picture.GetHeight() + 2 * margin);
    wider.Paste(picture, margin, margin);
    wxBitmap drawn(wider, 24);
    {
      wxMemoryDC dc(drawn);
      dc.SetDeviceOrigin(margin - view_->ScrollOffsetX(), margin - view_->ScrollOffsetY());
      dc.SetPen(wxPen(ToWxColour(MapPenOptions::GridColour(false)), 1));
      const MapRect shown = view_->VisibleMapRect();
      const int reach = 2 * view_->HexHeight();
      const HexRange range = view_->VisibleHexRange(shown.left - reach, shown.top - reach, shown.Width() + 2 * reach,
                                                    shown.Height() + 2 * reach);
      const auto line = [&dc](MapPoint from, MapPoint to) { dc.DrawLine(from.x, from.y, to.x, to.y); };
      for (int x = range.firstColumn; x < range.firstColumn + range.columns; ++x) {
        for (int y = range.firstRow; y < range.firstRow + range.rows; ++y) {
          const HexGridOutlinePath path = view_->HexGridOutline(x, y);
          for (int i = 0; i + 1 < path.count; ++i) line(path.points[i], path.points[i + 1]);
          const HexBottomEdgePath bottom = view_->HexBottomEdge(x, y);
          if (bottom.drawn) line(bottom.points[0], bottom.points[1]);
        }
      }
    }
    return drawn.ConvertToImage().GetSubImage(wxRect(margin, margin, picture.GetWidth(), picture.GetHeight()));
  }

  std::string previousHome_;
  HexGrid grid_;
  wxFrame* frame_ = nullptr;
  SeasonView* view_ = nullptr;
};

struct LookChange {
  const char* label;
  std::function<void(SeasonView&)> apply;
};

void PrintTo(const LookChange& change, std::ostream* out) { *out << change.label; }

class TerrainLookChangeTest : public TerrainCacheViewTest, public ::testing::WithParamInterface<LookChange> {};

// From the normal flat zoom with grid lines and contours shown, in summer, each change
// shows at once and as a fresh view paints it.
TEST_P(TerrainLookChangeTest, RedrawShowsTheChangedTerrainAsAFreshView) {
  view_->showOutlines = true;
  view_->showContours = true;
  view_->ApplyZoom(kZoom2DNormal, 20, 15);
  const wxImage before = Redrawn();
  ASSERT_EQ(DifferingPixels(before, Fresh()), 0);

  GetParam().apply(*view_);
  Redrawn();
  DoIdleWork();
  const wxImage cached = Redrawn();
  const wxImage fresh = Fresh();
  EXPECT_GT(DifferingPixels(before, fresh), 0) << "the change does not show";
  EXPECT_EQ(DifferingPixels(cached, fresh), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TerrainLookChangeTest,
    ::testing::Values(LookChange{"zoom out", [](SeasonView& view) { view.ApplyZoom(kZoom2DOut, 20, 15); }},
                      LookChange{"raised zoom", [](SeasonView& view) { view.ApplyZoom(kZoom3DNormal, 20, 15); }},
                      LookChange{"season",
                                 [](SeasonView& view) {
                                   view.season = 1;
                                   view.UpdateSeasonArt();
                                 }},
                      LookChange{"slopes hidden", [](SeasonView& view) { view.SetSlopes(); }},
                      LookChange{"grid hidden", [](SeasonView& view) { view.SetOutlines(); }},
                      LookChange{"contours hidden", [](SeasonView& view) { view.SetContours(); }},
                      LookChange{"contour colour", [](SeasonView& view) { view.contourColour = 2; }},
                      LookChange{"contour width", [](SeasonView& view) { view.contourWidth = 2; }},
                      LookChange{"light grid", [](SeasonView&) { MapPenOptions::lightGrid = true; }},
                      LookChange{"scrolled far", [](SeasonView& view) { view.CentreOn(50, 32); }}),
    CaseLabelName());

// In the raised zooms the season chooses the art of the hexes' sides itself.
TEST_F(TerrainCacheViewTest, RaisedTerrainFollowsTheSeasonAsAFreshView) {
  view_->ApplyZoom(kZoom3DNormal, 20, 15);
  const wxImage summer = Redrawn();
  view_->season = 2;
  view_->UpdateSeasonArt();
  Redrawn();
  DoIdleWork();
  const wxImage frozen = Redrawn();
  EXPECT_GT(DifferingPixels(summer, frozen), 0);
  EXPECT_EQ(DifferingPixels(frozen, Fresh()), 0);
}

// The tiles, and the window painted in place while its tiles are missing, are what painting
// the whole map at once gives, to the pixel, flat and raised: each is painted past its edges,
// so that a line or a semi-transparent sprite crossing an edge comes out as if the edge were
// not there, and draws every hex whose picture reaches it. Painting only the window's own
// area (as the view did before the tiles, also for each strip a scroll uncovered) differed at
// its window's and strips' edges, where the anti-aliased grid and contour lines of the hexes
// just outside were missing.
TEST_F(TerrainCacheViewTest, TilesMatchTheWholeMapPaintedAtOnce) {
  view_->showOutlines = true;
  view_->showContours = true;
  for (const int zoom : {kZoom2DExtremeOut, kZoom2DOut, kZoom2DNormal, kZoom3DOut, kZoom3DNormal}) {
    for (const auto& [column, row] : {std::pair(30, 20), std::pair(13, 9)}) {
      SCOPED_TRACE("zoom " + std::to_string(zoom) + " at " + std::to_string(column) + ", " + std::to_string(row));
      view_->ApplyZoom(zoom, column, row);
      const wxImage paintedInPlace = Redrawn();
      DoIdleWork();
      const wxImage copied = Redrawn();
      const wxImage whole = PaintedWhole();
      ASSERT_EQ(copied.GetSize(), whole.GetSize());
      EXPECT_EQ(DifferingPixels(paintedInPlace, whole), 0);
      EXPECT_EQ(DifferingPixels(copied, whole), 0);
    }
  }
}

// The grid over the flat terrain shows what its lines drawn one by one in the grid's pen,
// each hex's in turn, column by column, show over the same terrain without the grid.
TEST_F(TerrainCacheViewTest, GridShowsAsItsLinesDrawnOneByOne) {
  for (const int zoom : {kZoom2DExtremeOut, kZoom2DOut, kZoom2DNormal}) {
    for (const bool light : {false, true}) {
      SCOPED_TRACE("zoom " + std::to_string(zoom) + (light ? ", light grid" : ""));
      MapPenOptions::lightGrid = light;
      view_->ApplyZoom(zoom, 30, 20);
      view_->showOutlines = false;
      const wxImage bare = Fresh();
      view_->showOutlines = true;
      EXPECT_EQ(DifferingPixels(Fresh(), GridDrawnLineByLine(bare)), 0);
      EXPECT_FALSE(
          SaveScreenshot(*frame_, "terrain_grid_zoom" + std::to_string(zoom) + (light ? "_light" : "")).empty());
    }
  }
}

// A map with a painted picture shows it in the raised zooms, with the grid and contours over
// it: painted in place and from tiles as the whole map shows it.
TEST_F(TerrainCacheViewTest, PaintedMapPictureShowsAsTheWholeMapShowsIt) {
  const TempFolder home;
  std::filesystem::create_directories(home / "Maps");
  wxImage painted(1500, 1000);
  for (int y = 0; y < painted.GetHeight(); ++y) {
    for (int x = 0; x < painted.GetWidth(); ++x) painted.SetRGB(x, y, x % 256, y % 256, (x + y) % 256);
  }
  ASSERT_TRUE(painted.SaveFile((home / "Maps" / "Wendmoor.bmp").string(), wxBITMAP_TYPE_BMP));
  SetGameHome(home.Path().string());
  view_->mapName = "Wendmoor.map";
  view_->ResetView();
  ASSERT_NE(view_->PaintedMap(), nullptr);
  view_->showOutlines = true;
  view_->showContours = true;
  for (const int zoom : {kZoom3DOut, kZoom3DNormal}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    view_->ApplyZoom(zoom, 8, 6);
    const wxImage paintedInPlace = Redrawn();
    DoIdleWork();
    const wxImage copied = Redrawn();
    const wxImage whole = PaintedWhole();
    EXPECT_EQ(DifferingPixels(paintedInPlace, whole), 0);
    EXPECT_EQ(DifferingPixels(copied, whole), 0);
  }
}

// Small areas redrawn while the tiles are missing (the current hex's blink, a hex text)
// are painted in place as the whole map shows them, flat and raised.
TEST_F(TerrainCacheViewTest, SmallAreasPaintedInPlaceMatchTheWholeMap) {
  view_->showOutlines = true;
  view_->showContours = true;
  for (const int zoom : {kZoom2DNormal, kZoom3DOut, kZoom3DNormal}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    view_->ApplyZoom(zoom, 30, 20);
    view_->MapContentsChanged();
    const MapRect shown = view_->VisibleMapRect();
    const HexCoor first = view_->PixelToHex(shown.left, shown.top);
    const HexCoor last = view_->PixelToHex(shown.right - 1, shown.bottom - 1);
    // Every hex of the window, so that the in-place pictures replace the whole window.
    for (int x = first.x; x <= last.x; ++x) {
      for (int y = first.y; y <= last.y; ++y) {
        view_->currentHexLit = false;
        view_->RedrawHex(x, y);
      }
    }
    EXPECT_EQ(DifferingPixels(view_->BackBufferPicture(), PaintedWhole()), 0);
  }
}

// The map's cells changed in place show once the view is told.
TEST_F(TerrainCacheViewTest, ChangedMapCellsShowOnceTheViewIsTold) {
  view_->ApplyZoom(kZoom2DNormal, 20, 15);
  const wxImage before = Redrawn();
  for (int x = 0; x < grid_.Width(); ++x) {
    for (int y = 0; y < grid_.Height(); ++y) grid_.Cell(x, y).terrain = TerrainType::Water;
  }
  view_->MapContentsChanged();
  EXPECT_GT(DifferingPixels(before, Redrawn()), 1000);
}

// A larger window shows more of the map, as a fresh view does.
TEST_F(TerrainCacheViewTest, ResizedWindowShowsWhatAFreshViewShows) {
  view_->ApplyZoom(kZoom2DNormal, 20, 15);
  Redrawn();
  frame_->SetClientSize(900, 640);
  PumpMessages();
  Redrawn();
  DoIdleWork();
  const wxImage cached = Redrawn();
  EXPECT_EQ(cached.GetWidth(), view_->GetClientSize().x);
  EXPECT_EQ(DifferingPixels(cached, Fresh()), 0);
}

// The shifted picture with the strip drawn into it equals a full redraw, flat and raised,
// both ways along both axes, with the strip's tiles painted before and with none.
TEST_F(TerrainCacheViewTest, ScrollByOneHexShowsWhatAFullRedrawShows) {
  const std::pair<const char*, std::function<void(MapDraw&)>> kSteps[] = {
      {"right", [](MapDraw& view) { view.LineRight(); }},
      {"down", [](MapDraw& view) { view.LineDown(); }},
      {"left", [](MapDraw& view) { view.LineLeft(); }},
      {"up", [](MapDraw& view) { view.LineUp(); }},
  };
  for (const int zoom : {kZoom2DNormal, kZoom3DNormal}) {
    view_->ApplyZoom(zoom, 30, 20);
    Redrawn();
    for (const auto& [label, step] : kSteps) {
      for (const bool tilesPainted : {true, false}) {
        SCOPED_TRACE(std::string(label) + " at zoom " + std::to_string(zoom) + (tilesPainted ? "" : ", no tiles"));
        if (tilesPainted) {
          DoIdleWork();
        } else {
          view_->MapContentsChanged();
        }
        const int column = view_->Column();
        const int row = view_->Row();
        step(*view_);
        ASSERT_NE(std::pair(view_->Column(), view_->Row()), std::pair(column, row)) << "the view did not move";
        const wxImage scrolled = view_->BackBufferPicture();
        EXPECT_EQ(DifferingPixels(scrolled, Fresh()), 0);
      }
    }
  }
}

// Counts the tiles painted; paints nothing.
class CountingCache {
public:
  CountingCache() : dc_(target_) {}
  void PaintAllWaiting() {
    for (int round = 0; round < 1000 && cache.PaintWaitingTile({}); ++round) {
    }
  }
  bool Copy(const MapRect& area) { return cache.Copy(dc_, area, {}); }

  int painted = 0;
  TerrainCache cache{[this](wxDC&, ClipRegionStack&, const MapRect& area) {
    ++painted;
    lastPainted = area;
  }};
  MapRect lastPainted;

private:
  wxBitmap target_{64, 64, 24};
  wxMemoryDC dc_;
};

constexpr int kTile = TerrainCache::kTileSize;

// A redraw copies only when every tile under it is painted; the tiles wanted are painted one
// at a time, the one under the middle of the wanted area first.
TEST(TerrainCacheTest, CopiesOnlyPaintedTilesAndPaintsWantedOnesOneAtATime) {
  CountingCache tiles;
  const MapRect window{0, 0, 3 * kTile, 3 * kTile};
  EXPECT_FALSE(tiles.Copy(window));
  EXPECT_EQ(tiles.painted, 0);

  tiles.cache.Want(window, {});
  EXPECT_TRUE(tiles.cache.PaintWaitingTile({}));
  EXPECT_EQ(tiles.painted, 1);
  constexpr int kMargin = TerrainCache::kTileMargin;
  EXPECT_EQ(tiles.lastPainted, (MapRect{kTile - kMargin, kTile - kMargin, 2 * kTile + kMargin, 2 * kTile + kMargin}));
  EXPECT_TRUE(tiles.Copy({kTile, kTile, kTile + 10, kTile + 10}));
  EXPECT_FALSE(tiles.Copy(window));

  tiles.PaintAllWaiting();
  EXPECT_EQ(tiles.painted, 9);
  EXPECT_TRUE(tiles.Copy(window));
  EXPECT_FALSE(tiles.cache.PaintWaitingTile({}));
  EXPECT_EQ(tiles.painted, 9);
}

// A change of look or of the map's contents drops the tiles and those waiting.
TEST(TerrainCacheTest, ChangedLookOrContentsDropTilesAndWaitingOnes) {
  const MapRect window{0, 0, 2 * kTile, kTile};
  TerrainLook grid;
  grid.outlines = true;
  const std::pair<const char*, std::function<void(TerrainCache&)>> kChanges[] = {
      {"look", [&grid](TerrainCache& cache) { EXPECT_FALSE(cache.PaintWaitingTile(grid)); }},
      {"contents", [](TerrainCache& cache) { cache.Clear(); }},
  };
  for (const auto& [label, change] : kChanges) {
    SCOPED_TRACE(label);
    CountingCache tiles;
    tiles.cache.Want(window, {});
    tiles.cache.PaintWaitingTile({});
    change(tiles.cache);
    EXPECT_EQ(tiles.cache.TileCount(), 0U);
    EXPECT_FALSE(tiles.cache.PaintWaitingTile({}));
    EXPECT_EQ(tiles.painted, 1);
  }
}

// A window larger than the least number of tiles kept finds all its tiles again at the next
// redraw, also after a scroll's narrow strip was copied in between.
TEST(TerrainCacheTest, RedrawOfALargeAreaPaintsNoTileTwice) {
  CountingCache tiles;
  const MapRect window{kTile / 2, kTile / 2, kTile / 2 + 8 * kTile, kTile / 2 + 5 * kTile};  // 9 x 6 tiles
  const MapRect strip{window.right - 100, window.top, window.right, window.bottom};
  ASSERT_GT(9 * 6, static_cast<int>(TerrainCache::kMinKeptTiles));

  tiles.cache.Want(window, {});
  tiles.PaintAllWaiting();
  EXPECT_EQ(tiles.painted, 9 * 6);
  for (const MapRect& area : {window, strip, window}) EXPECT_TRUE(tiles.Copy(area));
  EXPECT_EQ(tiles.painted, 9 * 6);
  EXPECT_EQ(tiles.cache.TileCount(), 9U * 6U);
}

// The tiles around the window that the view wants next stay kept while others are painted:
// painting a wanted tile does not evict another wanted one that is already painted.
TEST(TerrainCacheTest, PaintingWantedTilesKeepsTheOtherWantedOnes) {
  CountingCache tiles;
  const MapRect wanted{0, 0, 2 * kTile, kTile};  // tiles (0, 0) and (1, 0)
  tiles.cache.Want({0, 0, kTile, kTile}, {});
  tiles.PaintAllWaiting();
  // Elsewhere on the map, enough tiles to fill the cache.
  for (int column = 10; tiles.cache.TileCount() < TerrainCache::kMinKeptTiles; ++column) {
    tiles.cache.Want({column * kTile, 0, (column + 1) * kTile, kTile}, {});
    tiles.PaintAllWaiting();
  }
  tiles.cache.Want(wanted, {});
  tiles.PaintAllWaiting();
  EXPECT_TRUE(tiles.Copy(wanted));
}

}  // namespace
