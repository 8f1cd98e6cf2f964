#include "kvb/src/rules/Command.h"

#include <gtest/gtest.h>

#include <cstdint>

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

// Each leader's command value, kept in his strength field, is his command rating (his
// item's strength; 1 for a replacement, 1 less at night) plus the bonus of the superiors
// above him that passed, at most 6. The corps commander (6) always passes by day; his
// range is 6 hexes. A replacement commands at 0 by night and always fails.
struct ChainCase {
  const char* name;
  int hour;
  std::uint32_t tarrowState;
  HexCoor asheHex;
  std::uint32_t asheState;
  int tarrowValue;
  bool tarrowFails;
  int asheValue;
  bool asheDetached;
};

const ChainCase kChainCases[] = {
    {"in range by day", 12, 0, {2, 4}, 0, 6, false, 5, false},
    {"beyond range", 12, 0, {2, 9}, 0, 6, false, 4, true},
    {"isolated", 12, 0, {2, 4}, kIsolated, 6, false, 4, false},
    {"beyond range at night", 1, 0, {2, 9}, 0, 5, false, 3, true},
    {"under a replacement who fails at night", 1, kReplacementLeader, {2, 4}, 0, 0, true, 3, false},
};

TEST_F(CommandTest, ALeadersCommandValueRisesWithTheSuperiorsThatPassed) {
  builder.Unit(kTarrow, {2, 2}).Unit(kAshe, {2, 4}).Unit(kJavelins, {2, 4});
  for (const ChainCase& test : kChainCases) {
    SCOPED_TRACE(test.name);
    Build();
    game->turnState.date.hour = test.hour;
    UnitAt({2, 2}).state |= test.tarrowState;
    UnitAt({2, 4}).state |= test.asheState;
    int both[] = {1, 2};
    if (test.asheHex != HexCoor(2, 4)) game->MoveSelection(2, 4, test.asheHex.x, test.asheHex.y, both, 2);
    CommandPhase();
    const MapUnit& tarrow = UnitAt({2, 2});
    const MapUnit& ashe = UnitAt(test.asheHex);
    EXPECT_EQ(tarrow.strength, test.tarrowValue);
    EXPECT_EQ(tarrow.Has(kDisordered), test.tarrowFails);
    EXPECT_FALSE(tarrow.Has(kDetached));
    EXPECT_EQ(ashe.strength, test.asheValue);
    EXPECT_EQ(ashe.Has(kDetached), test.asheDetached);
    // His unit draws his value, or nothing when his own check failed.
    EXPECT_EQ(game->UnitCommandValue(UnitAt(test.asheHex, 2), test.asheHex.x, test.asheHex.y),
              ashe.Has(kDisordered) ? 0 : test.asheValue);
  }
}

// Vane's 6 and Tarrow's bonus would make 7.
TEST_F(CommandTest, ACommandValueIsAtMostSix) {
  builder.Unit(kTarrow, {2, 2}).Unit(kVane, {2, 4}).Unit(kSpearmen, {2, 5});
  Build();
  CommandPhase();
  EXPECT_EQ(UnitAt({2, 4}).strength, 6);
  EXPECT_EQ(game->UnitCommandValue(UnitAt({2, 5}), 2, 5), 6);
  EXPECT_FALSE(UnitAt({2, 5}).Has(kDetached));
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

TEST_F(CommandTest, AReplacementLeaderIsFollowedWhenHeMoves) {
  builder.Unit(kVane, {2, 2}, {HexDirection::Up, 0, kReplacementLeader})
      .Unit(kSpearmen, {2, 4}, {HexDirection::Up, 0, kDetached});
  Build();
  CommandPhase();
  int positions[] = {1};
  game->MoveSelection(2, 2, 3, 3, positions, 1);
  game->UnitCommandValue(UnitAt({2, 4}), 2, 4);
  EXPECT_FALSE(UnitAt({2, 4}).Has(kDetached));
}

}  // namespace
