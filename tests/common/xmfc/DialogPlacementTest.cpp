/*
 * Checks the placement arithmetic on plain rectangles, without opening a window. Right and bottom
 * are exclusive, so a width is right minus left. The tests go from the first opening, through the
 * correction to the work area, to the percentages by which controls move and grow.
 */
#include "common/xmfc/DialogPlacement.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

// Stands outside the unnamed namespace so that GoogleTest finds it by the argument's type and
// prints readable rectangles on failure.
void PrintTo(const PixelRect& rect, std::ostream* out) {
  *out << "[" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

namespace {

constexpr PixelRect kClient{100, 50, 500, 350};  // 400 x 300
constexpr PixelRect kWorkArea{0, 0, 1600, 1000};

TEST(DialogPlacementTest, FirstOpeningTakesTheFractionsOfTheFreeSpace) {
  struct Case {
    float vertical, horizontal;
    PixelRect expected;
  };
  // A 100 x 80 dialog leaves 300 x 220 free. Vertical comes first, so {0.5, 0.25} gives left 100 +
  // 0.25 * 300 = 175 and top 50 + 0.5 * 220 = 160.
  const Case cases[] = {
      {0.0f, 0.0f, {100, 50, 200, 130}},
      {1.0f, 1.0f, {400, 270, 500, 350}},
      {0.5f, 0.25f, {175, 160, 275, 240}},
      {-0.5f, 2.0f, {400, 50, 500, 130}},  // held between 0 and 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceInClientArea(kClient, 100, 80, c.vertical, c.horizontal), c.expected)
        << c.vertical << ", " << c.horizontal;
  }
}

TEST(DialogPlacementTest, RectanglesComeBackInsideTheWorkArea) {
  struct Case {
    const char* name;
    PixelRect rect;
    bool resizable;
    int minimumWidth;
    std::optional<PixelRect> expected;
  };
  // No value means that the rectangle needs no change. Otherwise it is shifted just far enough:
  // 1500 to 1800 moves left by 200 and 950 to 1150 up by 150.
  const Case cases[] = {
      {"inside stays", {10, 10, 310, 210}, false, 300, std::nullopt},
      {"off the bottom right", {1500, 950, 1800, 1150}, false, 300, PixelRect{1300, 800, 1600, 1000}},
      {"off the top left (another monitor)", {-2000, -40, -1700, 160}, false, 300, PixelRect{0, 0, 300, 200}},
      {"too large: left and top win", {100, 100, 1900, 1300}, false, 300, PixelRect{0, 0, 1800, 1200}},
      {"too large and resizable: shrinks to fit", {100, 100, 1900, 1300}, true, 300, PixelRect{0, 0, 1600, 1000}},
      {"never below the minimum size", {100, 100, 1900, 1300}, true, 1700, PixelRect{0, 0, 1700, 1000}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeepInsideWorkArea(c.rect, kWorkArea, c.resizable, c.minimumWidth, 200), c.expected) << c.name;
  }
}

TEST(DialogPlacementTest, ControlsShareTheGrowthByTheirAnchorsAndGrowth) {
  const std::array<LayoutEntry, 4> entries = {{
      {1, kAnchorLeft | kAnchorTop, kGrowsHorizontally | kGrowsVertically},  // a list filling the dialog
      {2, kAnchorRight | kAnchorBottom, 0},                                   // the OK button
      {3, 0, kGrowsHorizontally},                                             // a second list beside the first
      {4, 0, 0},                                                              // a label in the middle
  }};
  const PixelRect rects[] = {{10, 10, 110, 210}, {250, 260, 330, 290}, {120, 10, 220, 210}, {140, 220, 200, 240}};
  const int initialWidth = 340;
  const int initialHeight = 300;

  const LayoutShareCounts shared = CountLayoutShares(entries, kShareHorizontally | kShareVertically);
  EXPECT_EQ(shared.horizontal, 2);
  EXPECT_EQ(shared.vertical, 1);
  const LayoutShare sharedExpected[] = {{0, 0, 50, 100}, {100, 100, 0, 0}, {50, 100, 50, 0}, {50, 100, 0, 0}};
  const LayoutShareCounts alone = CountLayoutShares(entries, 0);
  // Without sharing, an unanchored control moves by the relative position of its centre, rounded
  // down: entry 3 has its centre at 110 of 300, which gives 36, and entry 4 at 230 of 300, which
  // gives 76.
  const LayoutShare aloneExpected[] = {{0, 0, 100, 100}, {100, 100, 0, 0}, {50, 36, 100, 0}, {50, 76, 0, 0}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(LayoutShareOf(entries[i], rects[i], initialWidth, initialHeight, shared), sharedExpected[i]) << i;
    EXPECT_EQ(LayoutShareOf(entries[i], rects[i], initialWidth, initialHeight, alone), aloneExpected[i]) << i;
  }
}

TEST(DialogPlacementTest, GrowthMovesAndWidensByTheShare) {
  // The growth is 40 x 30. Left moves by 50% of 40 to 30, right by that and another 50% to 150,
  // and top and bottom both by 30.
  const PixelRect grown = ApplyLayoutShare({10, 20, 110, 70}, {50, 100, 50, 0}, 40, 30);
  EXPECT_EQ(grown, (PixelRect{30, 50, 150, 100}));
}

}  // namespace
