#include "kvb/src/rules/Command.h"

#include <gtest/gtest.h>

#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/rules/PhaseStepFixture.h"

namespace {

using namespace corps;

class CommandTest : public PhaseStepTest {
protected:
  CharString CommandPhase() {
    CharString report;
    game->CommandPhase(report, changed);
    return report;
  }
};

TEST_F(CommandTest, RangeIsTheCommandDistanceOfTheLeadersOrganisation) {
  builder.Unit(kTarrow, {2, 2}).Unit(kVane, {3, 3}).Unit(kSpearmen, {3, 3});
  Build();
  EXPECT_EQ(game->CommandRange(UnitAt({2, 2}), false), 6);
  EXPECT_EQ(game->CommandRange(UnitAt({3, 3}, 1), false), 3);
  // A unit commands nothing unless the range is forced.
  EXPECT_EQ(game->CommandRange(UnitAt({3, 3}, 2), false), 0);
  EXPECT_EQ(game->CommandRange(UnitAt({3, 3}, 2), true), 3);
  EXPECT_EQ(game->OrgCommandRange(nullptr), 0);
  EXPECT_EQ(game->OrgCommandRange(game->orderOfBattle->FindByPath(kSpearmen)), 0);
}

// The commander rates 6 and always passes, so a brigadier within his range checks at
// 5 + 1 = 6 and passes too; one beyond it is detached and checks at his own 5.
TEST_F(CommandTest, LeadersBeyondTheirSuperiorsRangeLoseItsBonus) {
  builder.Unit(kTarrow, {2, 2})
      .Unit(kVane, {2, 4})
      .Unit(kSpearmen, {2, 5})
      .Unit(kAshe, {2, 9})
      .Unit(kJavelins, {2, 9});
  Build();
  CommandPhase();
  const MapUnit& tarrow = UnitAt({2, 2});
  const MapUnit& vane = UnitAt({2, 4});
  const MapUnit& ashe = UnitAt({2, 9});
  EXPECT_FALSE(tarrow.Has(kDetached));
  EXPECT_FALSE(tarrow.Has(kDisordered));
  EXPECT_FALSE(vane.Has(kDetached));
  EXPECT_FALSE(vane.Has(kDisordered));
  EXPECT_TRUE(ashe.Has(kDetached));

  EXPECT_EQ(game->UnitCommandValue(UnitAt({2, 5}), 2, 5), 6);
  EXPECT_FALSE(UnitAt({2, 5}).Has(kDetached));
  EXPECT_EQ(game->UnitCommandValue(UnitAt({2, 9}, 2), 2, 9), ashe.Has(kDisordered) ? 0 : 5);
}

TEST_F(CommandTest, AnIsolatedLeaderTakesNoBonusAndNightLowersTheRating) {
  builder.Unit(kTarrow, {2, 2}).Unit(kVane, {2, 4}, {HexDirection::Up, 0, kIsolated}).Unit(kSpearmen, {2, 5});
  Build();
  game->turnState.date.hour = 1;
  CommandPhase();
  // Tarrow checks at 5 by night and may fail; Vane's value is his 5 less 1 either way.
  const MapUnit& vane = UnitAt({2, 4});
  EXPECT_EQ(game->UnitCommandValue(UnitAt({2, 5}), 2, 5), vane.Has(kDisordered) ? 0 : 4);
}

TEST_F(CommandTest, UnitsOutOfRangeAreDetachedUnlessAHigherLeaderStandsNear) {
  builder.Unit(kVane, {2, 2})
      .Unit(kSpearmen, {2, 8})
      .Unit(kArchers, {8, 8})
      .Unit(kTarrow, {8, 7});
  Build();
  CommandPhase();
  EXPECT_TRUE(UnitAt({2, 8}).Has(kDetached));
  // The corps commander next to the archers keeps them in command, with no value.
  EXPECT_EQ(game->UnitCommandValue(UnitAt({8, 8}), 8, 8), 0);
  EXPECT_FALSE(UnitAt({8, 8}).Has(kDetached));
}

TEST_F(CommandTest, NewlyDisorderedUnitsAlwaysRecover) {
  builder.Unit(kSpearmen, {4, 4}, {HexDirection::Up, 0, kDisordered, kNewlyDisordered});
  Build();
  EXPECT_EQ(CommandPhase(), CharString("***** 1 units undisordered out of 1 units checked *****\n"));
  EXPECT_FALSE(UnitAt({4, 4}).Has(kDisordered));
  EXPECT_FALSE(UnitAt({4, 4}).Has(kNewlyDisordered));
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.Head()->value, HexCoor(4, 4));
}

// Without a commander the value is 0: the roll must be 1 by day, and nothing recovers at night.
TEST_F(CommandTest, UnitsWithoutACommanderRecoverOnlyOnAOneByDay) {
  builder.Unit(kSpearmen, {4, 4}, {HexDirection::Up, 0, kDisordered});
  Build();
  game->turnState.date.hour = 1;
  EXPECT_EQ(CommandPhase(), CharString("***** 0 units undisordered out of 1 units checked *****\n"));
  EXPECT_TRUE(UnitAt({4, 4}).Has(kDisordered));
  EXPECT_TRUE(changed.IsEmpty());
}

TEST_F(CommandTest, AHexMixingFormationsIsNeitherCheckedNorRecovered) {
  builder.Unit(kSpearmen, {4, 4}, {HexDirection::Up, 0, kDisordered})
      .Unit(kArchers, {4, 4}, {HexDirection::Up, 0, kTravel});
  Build();
  ASSERT_TRUE(game->HexHasMixedFormations(4, 4));
  EXPECT_EQ(CommandPhase(), CharString());
  EXPECT_TRUE(UnitAt({4, 4}).Has(kDisordered));
}

TEST_F(CommandTest, ALeaderWithANodeFreedSinceTheEvaluationIsNeverRead) {
  builder.Unit(kVane, {2, 2}).Unit(kSpearmen, {2, 3}).Unit(kArchers, {5, 5});
  Build();
  CommandPhase();
  ASSERT_FALSE(UnitAt({2, 3}).Has(kDetached));

  // The leader moves away: he is followed to his new hex, which is out of range.
  int positions[] = {1};
  game->MoveSelection(2, 2, 6, 6, positions, 1);
  EXPECT_EQ(game->UnitCommandValue(UnitAt({2, 3}), 2, 3), 0);
  EXPECT_TRUE(UnitAt({2, 3}).Has(kDetached));
  game->UnitCommandValue(UnitAt({5, 5}), 5, 5);
  EXPECT_FALSE(UnitAt({5, 5}).Has(kDetached));

  // Eliminated, he commands nobody.
  game->EliminateUnit(6, 6, game->unitStacks[6][6].Head());
  game->UnitCommandValue(UnitAt({5, 5}), 5, 5);
  EXPECT_TRUE(UnitAt({5, 5}).Has(kDetached));
}

}  // namespace
