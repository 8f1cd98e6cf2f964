/*
 * Checks rules that act on stacks, objectives and the turn as a whole: lookups in a hex, clearing
 * of state flags, supply use, the effect of the advantage on losses, the change of phase, and the
 * end of the game. Tests write straight into the game's tables, turnState and ruleFlags, call one
 * step and read the tables again. Spearmen stand for Ferrowen, side 0, and militia for the League,
 * side 1. Table rows share one game, so the loops clear what the row before left behind.
 */
#include "kvb/src/Units/Units.h"

#include <gtest/gtest.h>

#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/state/TurnState.h"
#include "tests/kvb/src/Units/UnitSamples.h"

namespace {

class UnitsLayerTest : public ::testing::Test {
protected:
  // Member initialisers run before this body, so the seed is set after the game is built, and the
  // loss tests draw the same numbers on each run.
  UnitsLayerTest() { ReseedRandom(1234, Draw::General); }

  GameBuilder builder;
  // Nations as the builder's order of battle gives them.
  int Ferrowen() const { return game->orderOfBattle->FindByPath(oob::kSpearmen)->Nation(); }
  // A nation is not a side: an objective's holder is a nation, while turnState.side and the flag
  // functions take 0 or 1, so the two must not be swapped.
  int League() const { return game->orderOfBattle->FindByPath(oob::kMilitia)->Nation(); }
  // Gives both entries of value the same number. Fields such as variant and valueText keep what
  // they had, so a hex used again needs a Clear first.
  Objective& ObjectiveAt(int x, int y, int kind, int holder, int value) {
    Objective& objective = game->objectives[x][y];
    objective.kind = kind;
    objective.holder = holder;
    objective.value = {value, value};
    return objective;
  }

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
  // The count starts at 1 and skips the leaders at positions 1 and 3, so 1, 2 and 3 lead to
  // positions 2, 4 and 5. Numbers past the end, zero and negative ones give null.
  for (const Case& c : {Case{1, stack.At(2)}, Case{2, stack.At(4)}, Case{3, stack.At(5)}, Case{4, nullptr},
                        Case{0, nullptr}, Case{-1, nullptr}}) {
    EXPECT_EQ(game->NthNonLeader(1, 1, c.n), c.expected) << c.n;
  }
}

// The value must be at least the one asked for, so 5 meets 5 but not 6. With None as its direction
// even a value of 9 is no bridge, not even for a demand of 0.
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

  // Narrowest form: one hex, one side, one flag. The militia in the same hex keep both marks, and
  // the spearmen keep the loss mark and their formation.
  game->ClearHexFlagsOfSide(0, 0, kFired, 0);
  EXPECT_EQ(game->unitStacks[0][0].At(1)->value.state, kLossMark | kTravel);
  EXPECT_EQ(game->unitStacks[0][0].At(2)->value.state, marks);

  game->ClearFlagsOfSideEverywhere(kLossMark, 1);
  EXPECT_EQ(game->unitStacks[0][0].At(2)->value.state, kFired);
  EXPECT_EQ(game->unitStacks[2][2].At(1)->value.state, marks);
  EXPECT_EQ(game->unitStacks[2][2].At(2)->value.state, kFired);

  // The mask holds two flags and clears both for either side; kTravel is not in it and survives.
  game->ClearFlagsEverywhere(marks);
  EXPECT_EQ(game->unitStacks[0][0].At(1)->value.state, kTravel);
  EXPECT_EQ(game->unitStacks[2][2].At(1)->value.state, 0u);
}

// Only the first unit has used movement, 40 points, and only it ends with kRecoveryMark; the
// second had kMoved with nothing used. kMoved and kRetreated go, but kOnWall tells where a unit
// stands and has to stay.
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

// A wagon of 5 that gives 5 is left with 0. It is then removed, leaving one unit, unless its hex
// is the kept one, where it stays in the stack with strength 0.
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

  // A wagon with supply left stays wherever it is: 8 - 3 = 5.
  PutUnits(*game, 0, 1, {SampleUnit(*game, oob::kWagons, 0, 0, 8)});
  game->ConsumeWagonSupply(3, 0, 0, 0, 1);
  EXPECT_EQ(game->unitStacks[0][1].Head()->value.strength, 5);
}

// A positive advantage favours side 0 and a negative one side 1. Losses of the favoured side move
// down toward 0, those of the other side up toward the maximum. At 100 either way the bound itself
// is reached, 0 or 12 from a start of 10, and at 0 the losses stay at 10.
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
    // At an advantage of 50 the result varies from draw to draw, so only its bounds are checked,
    // over many draws.
    for (int draw = 0; draw < 50; ++draw) {
      int losses = c.losses;
      // The losses are changed in place, so each draw needs its own copy of the starting number.
      game->ApplyAdvantage(losses, c.maximum, c.side);
      EXPECT_GE(losses, c.low) << c.advantage << " side " << c.side;
      EXPECT_LE(losses, c.high) << c.advantage << " side " << c.side;
    }
  }
}

// The maximum of 20 leaves room above 10; with a maximum of 10 the other side's losses could not
// rise and the second comparison would fail. Without an advantage both sums would be 200 * 10 =
// 2000.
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

TEST_F(UnitsLayerTest, EachNewPhaseResetsTheMarksThatLastAPhase) {
  struct Case {
    const char* name;
    int side;
    int phase;
    int sideAfter;
    int phaseAfter;
    std::uint32_t ferrowenMarks;  // fired, charged, loss and recovery marks afterwards
    std::uint32_t leagueMarks;
  };
  const std::uint32_t marks = kFired | kCharged | kLossMark;
  // The side that acts in the new phase loses kFired and may fire again, while its opponent loses
  // kLossMark. Entering Offensive Fire, side 0 acts: Ferrowen keeps only the loss mark and the
  // League only kFired. Charges end for both sides there and on entering Movement, and entering
  // Melee changes none of these marks.
  const std::vector<Case> cases = {
      {"Defensive Fire: the defender may fire again", 0, kMovementPhase, 1, kDefensiveFirePhase, kFired | kCharged,
       kCharged | kLossMark},
      {"Offensive Fire: charges end", 1, kDefensiveFirePhase, 0, kOffensiveFirePhase, kLossMark, kFired},
      {"Melee: nothing is reset", 0, kOffensiveFirePhase, 0, kMeleePhase, marks, marks},
      {"Movement: movement comes back", 0, kMeleePhase, 1, kMovementPhase, kFired | kRecoveryMark,
       kLossMark | kRecoveryMark},
  };
  game->ruleFlags = {OptionalRule::ManualDefensiveFire};
  // With turns left, NextPhase does not end the game on the turn count.
  game->turnState.lastTurn = 5;
  for (const Case& c : cases) {
    for (const HexCoor hex : {HexCoor(1, 1), HexCoor(2, 2)}) game->unitStacks[hex.x][hex.y].Clear();
    MapUnit spearmen = SampleUnit(*game, oob::kSpearmen, marks);
    MapUnit militia = SampleUnit(*game, oob::kMilitia, marks);
    spearmen.movementUsed = militia.movementUsed = 3;
    PutUnits(*game, 1, 1, {spearmen});
    PutUnits(*game, 2, 2, {militia});
    game->turnState.side = c.side;
    game->turnState.phase = c.phase;

    // Naming the class calls the version in Units itself, even if a class derived from it has its
    // own NextPhase.
    ASSERT_TRUE(game->Units::NextPhase(0, 20)) << c.name;
    EXPECT_EQ(game->turnState.side, c.sideAfter) << c.name;
    EXPECT_EQ(game->turnState.phase, c.phaseAfter) << c.name;
    // Other state bits are masked out, so a row has to list only these four marks.
    const std::uint32_t shown = marks | kRecoveryMark;
    const MapUnit& ferrowen = game->unitStacks[1][1].Head()->value;
    const MapUnit& league = game->unitStacks[2][2].Head()->value;
    EXPECT_EQ(ferrowen.state & shown, c.ferrowenMarks) << c.name;
    EXPECT_EQ(league.state & shown, c.leagueMarks) << c.name;
    // Both units start with 3 points used, which are given back only when the new phase is
    // Movement.
    EXPECT_EQ(ferrowen.movementUsed, c.phaseAfter == kMovementPhase ? 0 : 3) << c.name;
  }
}

TEST_F(UnitsLayerTest, TheGameEndsAfterTheLastPhaseOrWhenNobodyHasAnythingToPlayFor) {
  game->ruleFlags = {OptionalRule::ManualDefensiveFire};
  PutUnits(*game, 1, 1, {SampleUnit(*game, oob::kMilitia, kFired)});
  game->turnState.side = 1;
  game->turnState.phase = kMeleePhase;
  // Side 1, Melee and the last turn together make the final phase of the game; NextPhase then
  // returns false and leaves the phase as it is.
  game->turnState.turn = game->turnState.lastTurn = 3;
  EXPECT_FALSE(game->Units::NextPhase(0, 20)) << "the second side's last melee";
  EXPECT_EQ(game->turnState.phase, kMeleePhase);

  // Now turns remain, so the end has to come from HasObjectiveToPlay's kind of reason: an
  // objective is there, but the side it would attract has no units.
  game->turnState.turn = 1;
  game->turnState.side = 0;
  game->turnState.phase = kOffensiveFirePhase;
  ObjectiveAt(0, 0, kPointObjective, League(), 5);  // Ferrowen, with nobody left, would play for it
  EXPECT_FALSE(game->Units::NextPhase(0, 20));
  EXPECT_EQ(game->turnState.phase, kOffensiveFirePhase);
  // A refused change of phase must not reset marks, so kFired is still there.
  EXPECT_TRUE(game->unitStacks[1][1].Head()->value.Has(kFired));
}

TEST_F(UnitsLayerTest, ASideWithForcesAndSomethingToPlayForKeepsTheGameGoing) {
  struct Case {
    const char* name;
    std::vector<const char*> onMap;  // in hex (1, 1)
    int kind;                        // of the objective in hex (0, 0); kNoObjectiveKind: none
    bool heldByLeague;
    int value;
    bool ferrowenReinforcements;
    bool expected;
  };
  // A point objective attracts the side that does not hold it, an exit objective the side that
  // does. In the two rows that give false, an objective has worth but the side it attracts has no
  // forces on the map or on the way. With no objective, or one worth 0, there is nothing to run
  // out of and play goes on.
  const std::vector<Case> cases = {
      {"no objective: play on even with one side gone", {oob::kSpearmen}, kNoObjectiveKind, false, 0, false, true},
      {"Ferrowen can take the League's objective", {oob::kSpearmen}, kPointObjective, true, 5, false, true},
      {"nobody left to take the League's objective", {oob::kMilitia}, kPointObjective, true, 5, false, false},
      {"Ferrowen's reinforcements may still take it", {oob::kMilitia}, kPointObjective, true, 5, true, true},
      {"an objective worth nothing is nobody's aim", {oob::kMilitia}, kPointObjective, true, 0, false, true},
      {"an exit objective is its holder's aim", {oob::kMilitia}, kExitObjective, true, 5, false, true},
      {"Ferrowen cannot use the League's exit", {oob::kSpearmen}, kExitObjective, true, 5, false, false},
  };
  for (const Case& c : cases) {
    game->unitStacks[1][1].Clear();
    game->reinforcements.Clear();
    for (const char* path : c.onMap) PutUnits(*game, 1, 1, {SampleUnit(*game, path)});
    game->objectives[0][0].Clear();
    // A row without an objective leaves the hex as Clear made it.
    if (c.kind != kNoObjectiveKind) ObjectiveAt(0, 0, c.kind, c.heldByLeague ? League() : Ferrowen(), c.value);
    if (c.ferrowenReinforcements) {
      // These archers are not on the map; waiting in the reinforcements is enough for Ferrowen to
      // count as having forces.
      ReinforcementEntry entry;
      entry.group.units.Append(SampleUnit(*game, oob::kArchers));
      game->reinforcements.Append(entry);
    }
    EXPECT_EQ(game->HasObjectiveToPlay(), c.expected) << c.name;
  }
}

TEST_F(UnitsLayerTest, AHiddenObjectiveOfAComputerSideWithFogShowsOnlyToItsTaker) {
  struct Case {
    const char* name;
    int kind;
    bool hidden;
    bool leagueFog;
    const char* inHex;  // null: the hex is empty
    bool shown;
  };
  // Hiding takes three things together: the hidden flag, the League run by the computer with fog,
  // and no Ferrowen troops in the hex. The rows drop them one at a time, and each time the
  // objective shows. League troops in the hex do not reveal it.
  const std::vector<Case> cases = {
      {"no objective", kNoObjectiveKind, false, false, nullptr, false},
      {"an open objective", kPointObjective, false, true, nullptr, true},
      {"hidden by the computer", kPointObjective, true, true, nullptr, false},
      {"hidden from nobody without fog", kPointObjective, true, false, nullptr, true},
      {"found by Ferrowen's troops", kPointObjective, true, true, oob::kSpearmen, true},
      {"guarded by the League", kPointObjective, true, true, oob::kMilitia, false},
  };
  for (const Case& c : cases) {
    game->unitStacks[1][1].Clear();
    if (c.inHex) PutUnits(*game, 1, 1, {SampleUnit(*game, c.inHex)});
    // The setting stays in the game between rows, so it is written for both sides each time.
    game->SetAutomaticWithFow(0, false);
    game->SetAutomaticWithFow(1, c.leagueFog);
    // The objective is a local one and not in the map's table; the coordinates passed with it
    // serve to find the troops in the hex.
    Objective objective;
    objective.kind = c.kind;
    objective.holder = c.kind == kNoObjectiveKind ? kNoNation : League();
    objective.variant = c.hidden;
    EXPECT_EQ(game->IsObjectiveShown(objective, 1, 1), c.shown) << c.name;
  }
}

TEST_F(UnitsLayerTest, CapturedGunsOfTheActingSideMayFireAgain) {
  engineVariant = kFirstEngineVariant;  // guns are captured only outside siege titles; the builder puts the title back
  // An uncrewed gun of Ferrowen's item, stacked with militia, counts as captured by the League.
  const MapUnit capturedGun = SampleUnit(*game, oob::kMangonel, kUncrewed | kFired, 0, 1);
  PutUnits(*game, 1, 1, {SampleUnit(*game, oob::kMilitia, kFired), capturedGun});
  PutUnits(*game, 2, 2, {SampleUnit(*game, oob::kMilitia, kFired), capturedGun});
  game->ClearCapturedFired(0);
  EXPECT_TRUE(game->unitStacks[1][1].At(2)->value.Has(kFired)) << "the League's guns wait for its turn";
  // The militia's own kFired must stay, since only the gun is captured. The gun in (2, 2) shows
  // that the whole map is covered and not just one hex.
  game->ClearCapturedFired(1);
  EXPECT_TRUE(game->unitStacks[1][1].At(1)->value.Has(kFired)) << "only captured guns";
  EXPECT_FALSE(game->unitStacks[1][1].At(2)->value.Has(kFired));
  EXPECT_FALSE(game->unitStacks[2][2].At(2)->value.Has(kFired));
}

}  // namespace
