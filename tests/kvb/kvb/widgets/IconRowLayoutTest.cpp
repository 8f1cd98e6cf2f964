#include "kvb/kvb/widgets/IconRowLayout.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kvb/kvb/widgets/RowSelection.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/support/GameBuilder.h"

// Rectangles print as {left, top, right, bottom} in failure messages.
void PrintTo(const MapRect& r, std::ostream* out) {
  *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

// The units the rows show, each alone in its hex of one small game.
class IconRowLayoutTest : public ::testing::Test {
protected:
  IconRowLayoutTest() {
    for (int x = 0; x < static_cast<int>(std::size(kUnits)); ++x) {
      builder_.Unit(kUnits[x].path, {x, 0}, {.state = kUnits[x].state});
    }
    game_ = builder_.Build();
  }

  // The unit of that item placed with exactly those state bits.
  const MapUnit& Unit(const std::string& path, std::uint32_t state = 0) const {
    for (int x = 0; x < static_cast<int>(std::size(kUnits)); ++x) {
      if (kUnits[x].path == path && kUnits[x].state == state) return game_->unitStacks.At(x, 0).Head()->value;
    }
    throw std::invalid_argument("no such unit in the fixture: " + path);
  }

private:
  struct Placed {
    std::string path;
    std::uint32_t state;
  };
  inline static const Placed kUnits[] = {
      {oob::kSpearmen, 0},       {oob::kSpearmen, kDisordered}, {oob::kBorderHorse, kDisordered},
      {oob::kVane, kDisordered}, {oob::kSpearmen, kRouted},     {oob::kSpearmen, kSkirmish},
  };

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
};

TEST(SymbolCellTest, CellsRunTwelveToARowOf32PixelSquares) {
  const std::pair<int, MapRect> cases[] = {
      {0, {0, 0, 32, 32}},       {11, {352, 0, 384, 32}},     {12, {0, 32, 32, 64}},
      {134, {64, 352, 96, 384}}, {135, {96, 352, 128, 384}},  // the disorder marker
  };
  for (const auto& [index, cell] : cases) EXPECT_EQ(SymbolCell(index), cell) << index;
}

TEST(IconRowHeightTest, RowsHoldTheIconsUnlessTheTextNeedsMore) {
  EXPECT_EQ(IconRowHeight(0), kIconRowHeight);
  EXPECT_EQ(IconRowHeight(14), kIconRowHeight);
  EXPECT_EQ(IconRowHeight(kIconRowHeight + 3), kIconRowHeight + 3);
}

// Lists of rows 34 pixels high inside a frame of 4: a part row is given up, and a list too
// low for the minimum grows to it.
TEST(WholeRowsHeightTest, ListsShowWholeRowsAndAtLeastTheMinimum) {
  struct Case {
    int height;
    int expected;
  };
  const Case cases[] = {
      {4 + 3 * 34, 4 + 3 * 34},      {4 + 3 * 34 + 33, 4 + 3 * 34}, {4 + 4 * 34 + 1, 4 + 4 * 34},
      {4 + 2 * 34 + 17, 4 + 3 * 34}, {0, 4 + 3 * 34},
  };
  for (const Case& c : cases) EXPECT_EQ(WholeRowsHeight(c.height, 4, 34, kOpeningRows), c.expected) << c.height;
}

// A row of the list's height keeps the icon and the disorder marker inside it, so neither
// is drawn over the row below or above.
TEST_F(IconRowLayoutTest, TheIconsStayInsideTheirRow) {
  for (const int textHeight : {0, 14, 17, 40}) {
    const MapRect row{10, 100, 210, 100 + IconRowHeight(textHeight)};
    const auto layout = LayOutIconRow(&Unit(oob::kSpearmen, kDisordered), row, {}, 0);
    ASSERT_TRUE(layout && layout->disorderMarker) << textHeight;
    for (const MapRect& drawn : {layout->icon.destination, layout->disorderMarker->destination}) {
      EXPECT_GE(drawn.top, row.top) << textHeight;
      EXPECT_LE(drawn.bottom, row.bottom) << textHeight;
    }
  }
}

TEST_F(IconRowLayoutTest, ARowWithoutAUnitStaysBlank) {
  EXPECT_FALSE(LayOutIconRow(nullptr, {0, 0, 200, 14}, {.selected = true, .focused = true}, 0));
  const MapUnit withoutItem;
  EXPECT_FALSE(LayOutIconRow(&withoutItem, {0, 0, 200, 14}, {}, 0));
}

// Rows at left 10 and top 100 of the given height, 200 pixels wide. The icon stands 5
// pixels left of the row, centred on it with the division rounding toward zero; the
// marker sits 7 pixels into the icon's place and one pixel higher; the text follows.
TEST_F(IconRowLayoutTest, IconMarkerAndTextArea) {
  struct Case {
    const char* what;
    const char* path;
    std::uint32_t state;
    int height;
    MapRect icon;
    std::optional<MapRect> marker;
    int textLeft;
  };
  const Case cases[] = {
      {"formed infantry", oob::kSpearmen, 0, 14, {5, 91, 37, 123}, std::nullopt, 42},
      {"disordered infantry", oob::kSpearmen, kDisordered, 14, {5, 91, 37, 123}, MapRect{35, 90, 67, 122}, 67},
      {"disordered cavalry", oob::kBorderHorse, kDisordered, 14, {5, 91, 37, 123}, MapRect{35, 90, 67, 122}, 67},
      {"disordered leader: no marker", oob::kVane, kDisordered, 14, {5, 91, 37, 123}, std::nullopt, 42},
      {"odd height rounds toward zero", oob::kSpearmen, kDisordered, 17, {5, 93, 37, 125}, MapRect{35, 92, 67, 124}, 67},
      {"row taller than the icon", oob::kSpearmen, 0, 40, {5, 104, 37, 136}, std::nullopt, 42},
  };
  for (const Case& c : cases) {
    const MapUnit& unit = Unit(c.path, c.state);
    const MapRect row{10, 100, 210, 100 + c.height};
    const auto layout = LayOutIconRow(&unit, row, {}, 0);
    ASSERT_TRUE(layout) << c.what;
    EXPECT_EQ(layout->icon.destination, c.icon) << c.what;
    EXPECT_EQ(layout->disorderMarker.has_value(), c.marker.has_value()) << c.what;
    if (layout->disorderMarker && c.marker) {
      EXPECT_EQ(layout->disorderMarker->destination, *c.marker) << c.what;
      EXPECT_EQ(layout->disorderMarker->source, SymbolCell(kDisorderMarkerCell)) << c.what;
    }
    EXPECT_EQ(layout->textArea, (MapRect{c.textLeft, row.top, row.right, row.bottom})) << c.what;
  }
}

// The lists show the panel's icons, which differ from the map's for routed and skirmishing
// units.
TEST_F(IconRowLayoutTest, TheIconIsThePanelIconOfTheUnit) {
  const MapRect row{0, 0, 200, 14};
  const auto routed = LayOutIconRow(&Unit(oob::kSpearmen, kRouted), row, {}, 0);
  const auto skirmish = LayOutIconRow(&Unit(oob::kSpearmen, kSkirmish), row, {}, 0);
  ASSERT_TRUE(routed && skirmish);
  EXPECT_EQ(routed->icon.source, SymbolCell(134));
  EXPECT_EQ(skirmish->icon.source, SymbolCell(137));
}

// Only the text area takes the selection and the focus frame; a greyed row keeps its place.
TEST_F(IconRowLayoutTest, TheRowStateReachesOnlyTheText) {
  const MapUnit& unit = Unit(oob::kSpearmen, kDisordered);
  const MapRect row{0, 0, 200, 14};
  const auto plain = LayOutIconRow(&unit, row, {}, 0);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->highlighted || plain->focusFrame || plain->greyed);
  const IconRowState states[] = {{.selected = true}, {.focused = true}, {.greyed = true}};
  for (const IconRowState& state : states) {
    const auto layout = LayOutIconRow(&unit, row, state, 0);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->highlighted, state.selected);
    EXPECT_EQ(layout->focusFrame, state.focused);
    EXPECT_EQ(layout->greyed, state.greyed);
    EXPECT_EQ(layout->textArea, plain->textArea);
    EXPECT_EQ(layout->icon.destination, plain->icon.destination);
  }
}

TEST(SelectionAfterDeleteTest, SelectionsStayOnTheirTexts) {
  struct Case {
    std::vector<int> selected;
    int deleted;
    std::vector<int> after;
  };
  const Case cases[] = {
      {{}, 0, {}},          {{2}, 2, {}},         {{0, 2, 5}, 2, {0, 4}},
      {{3}, 0, {2}},        {{0, 1}, 5, {0, 1}},  {{1, 2, 3}, 1, {1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(SelectionAfterDelete(c.selected, c.deleted), c.after) << "deleting " << c.deleted;
}

}  // namespace
