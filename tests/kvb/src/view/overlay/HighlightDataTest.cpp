#include "kvb/src/view/overlay/HighlightData.h"

#include <gtest/gtest.h>

#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/rules/PhaseStepFixture.h"
#include "tests/support/GameBuilder.h"

namespace {

class HighlightDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    builder.Parameters([](PdtTable& table) { table.command.brigade.fill(3); });
    builder.Unit(oob::kVane, hex).Unit(oob::kArchers, hex).Unit(oob::kSpearmen, hex);
    game = builder.Build();
  }

  GameBuilder builder;
  const HexCoor hex{5, 5};
  std::unique_ptr<Control> game;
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
  game->SetAutomaticWithFow(0, true);
  HighlightData selected(*game, hex, {1});
  EXPECT_EQ(selected.CommandRange().hex, HexCoor());
  EXPECT_EQ(selected.Refusal(), "Cannot highlight command range under FOW");
  EXPECT_EQ(selected.FireRange().Count(), 0);
  EXPECT_EQ(selected.Refusal(), "Cannot highlight fire range under FOW");
  EXPECT_EQ(selected.ReachableHexes(*game).Count(), 0);
  EXPECT_EQ(selected.Refusal(), "Cannot highlight reachable hexes under FOW");

  HighlightData all(*game, hex, {});
  EXPECT_EQ(all.CommandRange().hex, HexCoor());
  EXPECT_TRUE(all.Refusal().empty());
}

// The corps commander, a brigade commander and his spearmen in one hex, with the League's
// captain, whose side the computer may play with fog of war.
class CommandRangeLeaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    builder.OrderOfBattle(corps::kOrderOfBattle);
    builder.Unit(corps::kVane, hex).Unit(corps::kTarrow, hex).Unit(corps::kSpearmen, hex).Unit(corps::kMorrow, hex);
    game = builder.Build();
  }

  const Item* LeaderOf(const std::vector<int>& selected) {
    HighlightData data(*game, hex, selected);
    const CommandRangeChoice choice = data.CommandRange();
    refusal = data.Refusal();
    return choice.unit.item;
  }

  const Item* ItemAt(int position) { return UnitAtPosition(game->unitStacks[hex.x][hex.y], position)->value.item; }

  GameBuilder builder;
  const HexCoor hex{4, 4};
  std::unique_ptr<Control> game;
  std::string refusal;
};

// The commander of the highest organisation wins, in whatever order the units were
// selected; without a selection every known unit of the hex is a candidate.
TEST_F(CommandRangeLeaderTest, TheHighestOrganisationsCommanderWins) {
  const Item* tarrow = ItemAt(2);
  const Item* vane = ItemAt(1);
  ASSERT_LT(static_cast<int>(tarrow->Parent()->Kind()), static_cast<int>(vane->Parent()->Kind()));
  EXPECT_EQ(LeaderOf({1, 2}), tarrow);
  EXPECT_EQ(LeaderOf({2, 1}), tarrow);
  EXPECT_EQ(LeaderOf({3, 1}), vane) << "the spearmen command nothing";
  EXPECT_EQ(LeaderOf({}), tarrow);
  EXPECT_TRUE(refusal.empty());
}

// A hidden unit ends the visit of the selection with the refusal, but a commander found
// before it still shows; one found after it does not count.
TEST_F(CommandRangeLeaderTest, AHiddenSelectedUnitEndsTheChoice) {
  game->SetAutomaticWithFow(1, true);
  EXPECT_EQ(LeaderOf({1, 4, 2}), ItemAt(1));
  EXPECT_EQ(refusal, "Cannot highlight command range under FOW");
  EXPECT_EQ(LeaderOf({4, 2}), nullptr);
  EXPECT_EQ(LeaderOf({}), ItemAt(2)) << "without a selection the hidden captain is passed over";
  EXPECT_TRUE(refusal.empty());
}

TEST_F(HighlightDataTest, FireRangeAndReachableHexesOfTheFirstSelectedNonLeader) {
  EXPECT_EQ(HighlightData(*game, hex, {}).FireRange().Count(), 0) << "nothing selected";
  EXPECT_EQ(HighlightData(*game, hex, {}).ReachableHexes(*game).Count(), 0);

  HighlightData archers(*game, hex, {1, 2});  // the leader, then the archers, who act
  const LinkedList<HexCoor> none = archers.FireRange();
  ASSERT_EQ(none.Count(), 1) << "no target: the hex itself";
  EXPECT_EQ(none.Head()->value, hex);

  EXPECT_EQ(game->blockingHex, HexCoor()) << "no line-of-sight mark left behind";

  // The archers' own area, not the leader's.
  LinkedList<AreaRecord> expected;
  game->ReachableArea(hex.x, hex.y, game->unitStacks[hex.x][hex.y].Head()->next->value, expected);
  const LinkedList<AreaRecord> area = archers.ReachableHexes(*game);
  EXPECT_EQ(area.Count(), expected.Count());
  EXPECT_TRUE(archers.Refusal().empty());
}

}  // namespace
