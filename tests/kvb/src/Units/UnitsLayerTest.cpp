#include "kvb/src/Units/Units.h"

#include <gtest/gtest.h>

#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/RandomDraws.h"
#include "tests/kvb/src/Units/UnitSamples.h"

namespace {

class UnitsLayerTest : public ::testing::Test {
protected:
  UnitsLayerTest() { ReseedRandom(1234, Draw::General); }

  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Map(4, 4).Build();
};

TEST_F(UnitsLayerTest, SingleHexQueries) {
  PutUnits(*game, 1, 1,
           {SampleUnit(*game, oob::kVane), SampleUnit(*game, oob::kSpearmen), SampleUnit(*game, oob::kVane),
            SampleUnit(*game, oob::kBorderHorse), SampleUnit(*game, oob::kWagons)});
  const UnitStack& stack = game->unitStacks[1][1];
  EXPECT_EQ(game->FindNodeOfKind(1, 1, ItemKind::Supply), stack.At(5));
  EXPECT_EQ(game->FindNodeOfKind(1, 1, ItemKind::Ship), nullptr);
  EXPECT_TRUE(game->HexHasLeader(1, 1));
  EXPECT_TRUE(game->HexHasSupply(1, 1));
  EXPECT_TRUE(game->HexHasInfantry(1, 1));
  EXPECT_FALSE(game->HexHasLeader(0, 0));
  EXPECT_FALSE(game->HexHasInfantry(0, 0));

  struct Case {
    int n;
    const UnitNode* expected;
  };
  for (const Case& c : {Case{1, stack.At(2)}, Case{2, stack.At(4)}, Case{3, stack.At(5)}, Case{4, nullptr},
                        Case{0, nullptr}, Case{-1, nullptr}}) {
    EXPECT_EQ(game->NthNonLeader(1, 1, c.n), c.expected) << c.n;
  }
}

TEST_F(UnitsLayerTest, ABridgeNeedsASideAndEnoughValue) {
  game->bridges[1][1] = HexBridge{DirectionSet(HexDirection::Up.Value()), 5};
  game->bridges[2][2] = HexBridge{DirectionSet(HexDirection::None.Value()), 9};
  EXPECT_TRUE(game->HexHasBridge(1, 1, 5));
  EXPECT_FALSE(game->HexHasBridge(1, 1, 6));
  EXPECT_FALSE(game->HexHasBridge(2, 2, 0));
}

TEST_F(UnitsLayerTest, FlagsAreClearedByHexBySideAndEverywhere) {
  const std::uint32_t marks = kFired | kLossMark;
  PutUnits(*game, 0, 0, {SampleUnit(*game, oob::kSpearmen, marks | kTravel), SampleUnit(*game, oob::kMilitia, marks)});
  PutUnits(*game, 2, 2, {SampleUnit(*game, oob::kMangonel, marks), SampleUnit(*game, oob::kMilitia, marks)});

  game->ClearHexFlagsOfSide(0, 0, kFired, 0);
  EXPECT_EQ(game->unitStacks[0][0].At(1)->value.state, kLossMark | kTravel);
  EXPECT_EQ(game->unitStacks[0][0].At(2)->value.state, marks);

  game->ClearFlagsOfSideEverywhere(kLossMark, 1);
  EXPECT_EQ(game->unitStacks[0][0].At(2)->value.state, kFired);
  EXPECT_EQ(game->unitStacks[2][2].At(1)->value.state, marks);
  EXPECT_EQ(game->unitStacks[2][2].At(2)->value.state, kFired);

  game->ClearFlagsEverywhere(marks);
  EXPECT_EQ(game->unitStacks[0][0].At(1)->value.state, kTravel);
  EXPECT_EQ(game->unitStacks[2][2].At(1)->value.state, 0u);
}

TEST_F(UnitsLayerTest, AMovementPhaseGivesMovementBackWithARecoveryMark) {
  MapUnit moved = SampleUnit(*game, oob::kSpearmen, 0, kMoved | kRetreated | kOnWall);
  moved.movementUsed = 40;
  PutUnits(*game, 1, 2, {moved, SampleUnit(*game, oob::kBorderHorse, 0, kMoved)});
  game->StartMovementPhase();
  const MapUnit& first = game->unitStacks[1][2].At(1)->value;
  const MapUnit& second = game->unitStacks[1][2].At(2)->value;
  EXPECT_EQ(first.movementUsed, 0);
  EXPECT_EQ(first.state, kRecoveryMark);
  EXPECT_EQ(first.state2, kOnWall);
  EXPECT_EQ(second.state, 0u);
  EXPECT_EQ(second.state2, 0u);
}

TEST_F(UnitsLayerTest, AnEmptiedWagonLeavesTheMapUnlessItStandsInTheKeptHex) {
  for (const HexCoor kept : {HexCoor(0, 0), HexCoor(1, 1)}) {
    game->unitStacks[1][1].Clear();
    PutUnits(*game, 1, 1, {SampleUnit(*game, oob::kSpearmen), SampleUnit(*game, oob::kWagons, 0, 0, 5)});
    game->ConsumeWagonSupply(5, kept.x, kept.y, 1, 1);
    const bool keptHere = kept == HexCoor(1, 1);
    ASSERT_EQ(game->unitStacks[1][1].Count(), keptHere ? 2 : 1);
    if (keptHere) {
      EXPECT_EQ(game->unitStacks[1][1].At(2)->value.strength, 0);
    }
  }
  game->ConsumeWagonSupply(3, 0, 0, 2, 2);  // no wagon: nothing happens
  EXPECT_TRUE(game->unitStacks[2][2].IsEmpty());

  PutUnits(*game, 0, 1, {SampleUnit(*game, oob::kWagons, 0, 0, 8)});
  game->ConsumeWagonSupply(3, 0, 0, 0, 1);
  EXPECT_EQ(game->unitStacks[0][1].Head()->value.strength, 5);
}

TEST_F(UnitsLayerTest, TheAdvantageStepsLossesTowardTheFavouredSidesGoodWithinBounds) {
  struct Case {
    int advantage;
    int side;
    int losses;
    int maximum;
    int low;
    int high;
  };
  for (const Case& c : {Case{50, 0, 10, 10, 0, 10}, Case{50, 1, 10, 12, 10, 12}, Case{-50, 1, 10, 10, 0, 10},
                        Case{0, 0, 10, 12, 10, 10}, Case{100, 0, 10, 12, 0, 0}, Case{-100, 0, 10, 12, 12, 12}}) {
    game->advantage = c.advantage;
    for (int draw = 0; draw < 50; ++draw) {
      int losses = c.losses;
      game->ApplyAdvantage(losses, c.maximum, c.side);
      EXPECT_GE(losses, c.low) << c.advantage << " side " << c.side;
      EXPECT_LE(losses, c.high) << c.advantage << " side " << c.side;
    }
  }
}

TEST_F(UnitsLayerTest, AFavouredSideLosesLessOnAverage) {
  game->advantage = 50;
  int favoured = 0;
  int other = 0;
  for (int draw = 0; draw < 200; ++draw) {
    int losses = 10;
    game->ApplyAdvantage(losses, 20, 0);
    favoured += losses;
    losses = 10;
    game->ApplyAdvantage(losses, 20, 1);
    other += losses;
  }
  EXPECT_LT(favoured, 200 * 10);
  EXPECT_GT(other, 200 * 10);
}

}  // namespace
