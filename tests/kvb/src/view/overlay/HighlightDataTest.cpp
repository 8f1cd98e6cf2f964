#include "kvb/src/view/overlay/HighlightData.h"

#include <gtest/gtest.h>

#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/view/overlay/FowGame.h"
#include "tests/support/GameBuilder.h"

namespace {

class HighlightDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    builder.Parameters([](PdtTable& table) { table.command.brigade.fill(3); });
    builder.Unit(oob::kVane, hex).Unit(oob::kArchers, hex).Unit(oob::kSpearmen, hex);
    game = builder.Build<FowGame>();
  }

  GameBuilder builder;
  const HexCoor hex{5, 5};
  std::unique_ptr<FowGame> game;
};

TEST_F(HighlightDataTest, CommandRangeOfTheHexsHighestCommander) {
  HighlightData all(*game, hex, {});
  const CommandRangeChoice choice = all.CommandRange();
  ASSERT_NE(choice.unit.item, nullptr);
  EXPECT_TRUE(choice.unit.IsCommander());
  EXPECT_EQ(choice.hex, hex);

  HighlightData noLeader(*game, hex, {2, 3});
  EXPECT_EQ(noLeader.CommandRange().hex, HexCoor()) << "no commander among the selected units";
  EXPECT_TRUE(noLeader.Refusal().empty());
}

// Under fog of war a selected hidden unit is refused; without a selection hidden units
// are passed over in silence.
TEST_F(HighlightDataTest, HiddenUnitsAreRefusedOrPassedOver) {
  game->fowSide = 0;
  HighlightData selected(*game, hex, {1});
  EXPECT_EQ(selected.CommandRange().hex, HexCoor());
  EXPECT_EQ(selected.Refusal(), "Cannot highlight command range under FOW");
  EXPECT_EQ(selected.FireRange().Count(), 0);
  EXPECT_EQ(selected.Refusal(), "Cannot highlight fire range under FOW");
  EXPECT_EQ(selected.ReachableHexes().Count(), 0);
  EXPECT_EQ(selected.Refusal(), "Cannot highlight reachable hexes under FOW");

  HighlightData all(*game, hex, {});
  EXPECT_EQ(all.CommandRange().hex, HexCoor());
  EXPECT_TRUE(all.Refusal().empty());
}

TEST_F(HighlightDataTest, FireRangeAndReachableHexesOfTheFirstSelectedNonLeader) {
  EXPECT_EQ(HighlightData(*game, hex, {}).FireRange().Count(), 0) << "nothing selected";
  EXPECT_EQ(HighlightData(*game, hex, {}).ReachableHexes().Count(), 0);

  HighlightData archers(*game, hex, {1, 2});  // the leader, then the archers, who act
  const LinkedList<HexCoor> none = archers.FireRange();
  ASSERT_EQ(none.Count(), 1) << "no target: the hex itself";
  EXPECT_EQ(none.Head()->value, hex);

  EXPECT_EQ(game->blockingHex, HexCoor()) << "no line-of-sight mark left behind";

  // The archers' own area, not the leader's.
  LinkedList<AreaRecord> expected;
  game->ReachableArea(hex.x, hex.y, game->unitStacks[hex.x][hex.y].Head()->next->value, expected);
  const LinkedList<AreaRecord> area = archers.ReachableHexes();
  EXPECT_EQ(area.Count(), expected.Count());
  EXPECT_TRUE(archers.Refusal().empty());
}

}  // namespace
