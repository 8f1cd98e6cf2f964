/*
 * Checks how the game turns an organisation, or no organisation, into one map hex, and which hexes
 * count as holding it. Each test puts units into the builder, calls Build and then queries the
 * game made from them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexDirection.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "tests/support/GameBuilder.h"

namespace {

class LocateOrganizationTest : public ::testing::Test {
protected:
  // Replaces the game and looks the company up again, since the old pointer belongs to the
  // previous game's order of battle. Units added earlier stay in the builder, so a second call
  // gives a fuller map.
  void Build() {
    game_ = builder_.Build();
    firstCompany_ = game_->orderOfBattle->FindByPath(oob::kFirstCompany);
  }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
  const Item* firstCompany_ = nullptr;
};

TEST_F(LocateOrganizationTest, AnEmptyMapGivesTheCornerOrNoHex) {
  Build();
  EXPECT_EQ(game_->LocateOrganization(nullptr), HexCoor(0, 0));
  EXPECT_EQ(game_->LocateOrganization(firstCompany_), HexCoor(-1, -1));
}

// Columns 2 and 4 average 3; rows 2 and 7 average 4.5, which becomes 4. The militia is outside the
// company and does not shift the result.
TEST_F(LocateOrganizationTest, AnOrganizationStandsAtTheMeanHexOfItsUnits) {
  builder_.Unit(oob::kSpearmen, {2, 2}).Unit(oob::kVane, {4, 7}).Unit(oob::kMilitia, {10, 9});
  Build();
  EXPECT_TRUE(game_->HexHasOrganization(2, 2, firstCompany_));
  EXPECT_TRUE(game_->HexHasOrganization(4, 7, firstCompany_)) << "its leader belongs to it";
  EXPECT_FALSE(game_->HexHasOrganization(10, 9, firstCompany_));
  EXPECT_TRUE(game_->HexHasOrganization(10, 9, nullptr));
  EXPECT_TRUE(game_->HexHasOrganization(2, 2, game_->orderOfBattle->FindByPath(oob::kSpearmen)))
      << "a unit is its own organisation";
  EXPECT_EQ(game_->LocateOrganization(firstCompany_), HexCoor(3, 4)) << "the mean rounds down";
}

TEST_F(LocateOrganizationTest, AnOrganizationsMeanHexMayHoldUnits) {
  builder_.Unit(oob::kSpearmen, {2, 2}).Unit(oob::kArchers, {3, 2}).Unit(oob::kBorderHorse, {4, 2});
  Build();
  EXPECT_EQ(game_->LocateOrganization(firstCompany_), HexCoor(3, 2));
}

TEST_F(LocateOrganizationTest, WithoutAnOrganizationTheViewGoesBesideTheForces) {
  builder_.Unit(oob::kSpearmen, {1, 2}).Unit(oob::kMilitia, {5, 2});
  Build();
  EXPECT_EQ(game_->LocateOrganization(nullptr), HexCoor(3, 2)) << "an empty mean hex";
  builder_.Unit(oob::kArchers, {3, 2});
  Build();
  EXPECT_EQ(game_->LocateOrganization(nullptr), HexCoor(3, 1)) << "the empty hex above the mean";
  // Both units are needed: the rows 2, 2, 2, 1 and 3 still average 2, whereas the horse alone
  // would make it 7 / 4, rounded down to 1.
  builder_.Unit(oob::kBorderHorse, {3, 1}).Unit(oob::kMorrow, {3, 3});
  Build();
  HexCoor upRight;
  ASSERT_TRUE(game_->grid.Neighbor(HexDirection::UpRight, 3, 2, upRight));
  ASSERT_FALSE(game_->HasUnits(upRight.x, upRight.y));
  EXPECT_EQ(game_->LocateOrganization(nullptr), upRight) << "the hex above the mean is taken";
}

}  // namespace
