// The forces in the raised 3D zooms as a player sees them: the demo battle's figures on
// their bases with flags, units on a fort wall, the fallen and wrecks of a fight, and the
// division colours, pictured and saved with the test results.
#include "kvb/src/view/window/units/UnitArtSet3D.h"

#include <algorithm>

#include "kvb/src/Units/map/HexGrid.h"
#include "tests/kvb/src/view/units/UnitViewTest.h"

namespace {

class Unit3DDrawTest : public UnitViewTest {
protected:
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

// A higher hex in front hides only the lower part of what stands behind it: figures on a
// wall keep their tops, which reach into the second row above their hex's centre. (Such
// tops were cut before: the demo battle's pictures change only there.)
TEST_F(Unit3DDrawTest, FiguresBehindAHigherHexKeepTheirTops) {
  const HexCoor hex{17, 16};
  const HexCoor front{17, 17};  // its Down neighbour
  const HexCoor centre = front;
  PutOnWall(hex);
  HexGrid& grid = game_->grid;
  const int level = grid.ElevationLevel(hex.x, hex.y);
  grid.maxLevel = std::max(grid.maxLevel, level + 2);  // the same top margin in every picture
  for (const HexDirection side : {HexDirection::DownLeft, HexDirection::Down, HexDirection::DownRight}) {
    HexCoor lower;
    if (grid.Neighbor(side, hex.x, hex.y, lower)) grid.Cell(lower.x, lower.y).level = level;
  }
  view_->MapContentsChanged();
  const wxImage levelFront = Show(kZoom3DNormal, centre);
  grid.Cell(front.x, front.y).level = level + 2;
  view_->MapContentsChanged();
  const wxImage higherFront = Show(kZoom3DNormal, centre);
  Save(higherFront, "units3d_figures_behind_a_higher_hex_zoom4");
  const wxRect box = FigureBox(hex.x, hex.y);
  const wxRect tops(box.x, box.y, box.width, view_->HexHeight());
  EXPECT_EQ(DifferingPixels(levelFront, higherFront, tops), 0);
  // The tops are the hex's own figures: without them that row shows something else.
  game_->unitStacks[hex.x][hex.y].Clear();
  EXPECT_GT(DifferingPixels(higherFront, Show(kZoom3DNormal, centre), tops), 100);
}

// A view holds the sheets of the one 3D zoom it draws, not both, each loaded when first
// drawn; the rows are measured on the zoom-4 sheets' headers whichever zoom is in use.
TEST_F(Unit3DDrawTest, TheSheetsOfOneZoomAreHeldAtATime) {
  UnitArtSet3D art;
  art.Load(false);
  const std::array<int, kFigureTypeCount> heights = art.FigureHeights();
  EXPECT_EQ(heights[0], FigureSheetRows(0, kArtNations) * FigureSize(0, 4, kArtTitle3DVariant).height);
  EXPECT_EQ(art.Sheet(Sheet3D::Figures, 0, 4), nullptr) << "no zoom in use yet";

  art.UseZoom(4);
  for (int type = 0; type < kFigureTypeCount; ++type) {
    const SheetImage* sheet = art.Sheet(Sheet3D::Figures, type, 4);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Height(), heights[type]) << "the header's height is the picture's, type " << type;
  }
  EXPECT_EQ(art.Sheet(Sheet3D::Figures, 0, 3), nullptr);
  EXPECT_EQ(art.Sheet(Sheet3D::Walls, 0, 4), nullptr) << "no structures without forts";

  art.UseZoom(3);
  for (const Sheet3D sheet : {Sheet3D::Figures, Sheet3D::Bases, Sheet3D::Symbols}) {
    EXPECT_NE(art.Sheet(sheet, 6, 3), nullptr);
    EXPECT_EQ(art.Sheet(sheet, 6, 4), nullptr);
  }
  EXPECT_EQ(art.FigureHeights(), heights);
}

}  // namespace
