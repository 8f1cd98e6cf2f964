// The marks of the forces on the reduced map, worked out without a display: a mark per
// occupied hex in its nation's colour, the held objectives in yellow and the ellipse
// around the organisation the overlay picks out.
#include "kvb/src/view/units/JumpMapMarks.h"

#include <gtest/gtest.h>

#include <memory>

#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/view/MapState.h"
#include "kvb/src/view/geometry/ReducedMap.h"
#include "tests/support/GameBuilder.h"

namespace {

// A 12 x 10 map with a spearmen hex and a mangonel hex of the first company and a militia
// hex of the second.
class JumpMapMarksTest : public ::testing::Test {
protected:
  JumpMapMarksTest() {
    builder_.Unit(oob::kSpearmen, {2, 3}).Unit(oob::kMangonel, {4, 6}).Unit(oob::kMilitia, {9, 2});
    game_ = builder_.Build();
    view_ = std::make_unique<MapState>(&game_->grid);
  }

  MapPoint Point(HexCoor hex, int width, int height) const {
    return ReducedPoint(view_->HexX(hex.x, hex.y), view_->HexY(hex.x, hex.y), width, height, view_->MapPixelWidth(),
                        view_->MapPixelHeight());
  }

  RgbColour ColourOf(HexCoor hex) const {
    const int nation = game_->HexNation(hex.x, hex.y);
    return {Nations().NationRed(nation), Nations().NationGreen(nation), Nations().NationBlue(nation)};
  }

  const Item* Find(const char* path) const { return game_->orderOfBattle->FindByPath(path); }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
  std::unique_ptr<MapState> view_;
};

// 240 pixels over 12 columns: boxes of 21 x 21 centred on the hexes' points.
TEST_F(JumpMapMarksTest, EveryOccupiedHexHasAnOutlinedBoxInItsNationsColour) {
  const JumpMapMarks marks = CollectJumpMapMarks(*game_, *view_, 240, 200);
  ASSERT_EQ(marks.marks.size(), 3u);
  const HexCoor hexes[] = {{2, 3}, {4, 6}, {9, 2}};  // column by column
  for (std::size_t i = 0; i < 3; ++i) {
    const MapPoint centre = Point(hexes[i], 240, 200);
    EXPECT_EQ(marks.marks[i], (JumpMapMark{{centre.x - 10, centre.y - 10, centre.x + 11, centre.y + 11}, ColourOf(hexes[i]), true}));
  }
  EXPECT_NE(marks.marks[0].colour, marks.marks[2].colour);
  EXPECT_FALSE(marks.organizationEllipse);
}

// Below five pixels a column every mark is a plain 6 x 6 square.
TEST_F(JumpMapMarksTest, SmallPictureHasPlainSquares) {
  const JumpMapMarks marks = CollectJumpMapMarks(*game_, *view_, 59, 50);
  ASSERT_EQ(marks.marks.size(), 3u);
  const MapPoint centre = Point({2, 3}, 59, 50);
  EXPECT_EQ(marks.marks[0], (JumpMapMark{{centre.x - 3, centre.y - 3, centre.x + 3, centre.y + 3}, ColourOf({2, 3}), false}));
}

TEST_F(JumpMapMarksTest, HeldObjectivesAreYellowOverTheUnitsWhileObjectivesShow) {
  game_->objectives[4][6].holder = 0;
  game_->objectives[4][6].kind = kPointObjective;
  game_->objectives[7][7].holder = 1;
  game_->objectives[7][7].kind = kPointObjective;
  game_->objectives[1][1].kind = kPointObjective;  // nobody holds it
  const JumpMapMarks marks = CollectJumpMapMarks(*game_, *view_, 240, 200);
  ASSERT_EQ(marks.marks.size(), 5u);
  const MapPoint centre = Point({4, 6}, 240, 200);
  EXPECT_EQ(marks.marks[3].box, (MapRect{centre.x - 10, centre.y - 10, centre.x + 11, centre.y + 11}));
  EXPECT_EQ(marks.marks[3].colour, JumpMapMarks::kObjectiveColour);
  EXPECT_EQ(marks.marks[4].colour, JumpMapMarks::kObjectiveColour);

  view_->showObjectives = false;
  EXPECT_EQ(CollectJumpMapMarks(*game_, *view_, 240, 200).marks.size(), 3u);
}

// The ellipse reaches a third of the area's span in hexes past its corner hexes, and five
// pixels more on the sides whose span is below ten hexes.
TEST_F(JumpMapMarksTest, OrganisationOverlayDrawsAnEllipseAroundItsHexes) {
  view_->overlay.HighlightUnit(Find(oob::kFirstCompany), nullptr);
  const JumpMapMarks company = CollectJumpMapMarks(*game_, *view_, 240, 200);
  ASSERT_TRUE(company.organizationEllipse);
  const MapPoint first = Point({2, 3}, 240, 200);
  const MapPoint last = Point({4, 6}, 240, 200);
  EXPECT_EQ(*company.organizationEllipse, (MapRect{first.x - 5, first.y - 6, last.x + 5, last.y + 6}));

  // One hex: 10 pixels wider and taller than its point.
  view_->overlay.HighlightUnit(Find(oob::kMilitia), nullptr);
  const MapPoint militia = Point({9, 2}, 240, 200);
  EXPECT_EQ(*CollectJumpMapMarks(*game_, *view_, 240, 200).organizationEllipse,
            (MapRect{militia.x - 5, militia.y - 5, militia.x + 5, militia.y + 5}));

  view_->overlay.Toggle(3);  // another overlay
  EXPECT_FALSE(CollectJumpMapMarks(*game_, *view_, 240, 200).organizationEllipse);
}

// A hidden objective of a computer side with fog of war stays hidden here too, as on the
// map itself, until the player's side holds its hex.
TEST(JumpMapMarksFogTest, HiddenObjectiveOfAFoggedSideHasNoMark) {
  GameBuilder builder;
  const std::unique_ptr<Control> game = builder.Unit(oob::kMilitia, {9, 2}).Build();
  game->SetAutomaticWithFow(1, true);
  game->spotted[0][9][2] = 1;  // the militia themselves are in sight
  const MapState view(&game->grid);
  Objective& objective = game->objectives[7][7];
  objective.kind = kPointObjective;
  objective.variant = true;
  objective.holder = game->HexNation(9, 2);
  ASSERT_EQ(Nations().NationSide(objective.holder), 1);
  EXPECT_EQ(CollectJumpMapMarks(*game, view, 240, 200).marks.size(), 1u);
  objective.variant = false;
  EXPECT_EQ(CollectJumpMapMarks(*game, view, 240, 200).marks.size(), 2u);
}

TEST_F(JumpMapMarksTest, NothingForAnEmptyPicture) {
  EXPECT_TRUE(CollectJumpMapMarks(*game_, *view_, 0, 200).marks.empty());
}

}  // namespace
