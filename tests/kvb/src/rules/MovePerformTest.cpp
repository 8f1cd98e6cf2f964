/*
 * Plays single moves and checks what they change or why they are refused. A test places units on
 * the builder, calls Build, may then adjust the game, and calls TryStep with the units' positions
 * in the source hex, counted from 1. The answer is the rule message, empty when the move was made;
 * after that the tests read the stacks, the movement spent and the marks. A few tests call the
 * selection and allowance helpers directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"
#include "tests/kvb/src/rules/MoveFixture.h"
#include "tests/support/CaseNames.h"

namespace {

using movemap::kDown;
using movemap::kSource;
using movemap::kUp;

// Line infantry: an allowance of 6 from its item, 3 in block.
struct AllowanceCase {
  const char* name;
  AllowanceForm form;
  std::uint32_t state;
  int used;
  int cost;
  const char* refusal;  // "" when the unit may pay
};

void PrintTo(const AllowanceCase& row, std::ostream* out) { *out << row.name; }

class AllowanceTest : public MoveTest, public ::testing::WithParamInterface<AllowanceCase> {};

TEST_P(AllowanceTest, EachFormComparesTheCostWithWhatIsLeft) {
  const AllowanceCase& row = GetParam();
  builder.Unit(oob::kSpearmen, kSource, State(row.state));
  Build();
  MapUnit& unit = UnitAt(kSource, 1);
  unit.movementUsed = row.used;
  game->ruleMessage = "";
  const bool passes = game->PassesAllowance(unit, row.cost, row.form);
  EXPECT_EQ(passes, std::string(row.refusal).empty());
  EXPECT_EQ(game->ruleMessage.str(), row.refusal);
}

// Step and Change let an unmoved unit pay more than it has, as with 6 against 3; Item and Full do
// not. In block with 2 used, Item compares with the item's own 6 - 2 = 4, so 3 passes and 5 fails,
// yet its message tells the adjusted 3 - 2 = 1. Full compares with that 1 and refuses 3.
INSTANTIATE_TEST_SUITE_P(
    Forms, AllowanceTest,
    ::testing::Values(
        AllowanceCase{"StepUnmovedAlwaysOnce", AllowanceForm::Step, kBlock, 0, 6, ""},
        AllowanceCase{"StepAfterMoving", AllowanceForm::Step, kBlock, 1, 6,
                      "Movement allowance exceeded (Required: 6; available: 2)"},
        AllowanceCase{"StepWithinAllowance", AllowanceForm::Step, 0, 3, 3, ""},
        AllowanceCase{"ChangeUnmoved", AllowanceForm::Change, 0, 0, 9, ""},
        AllowanceCase{"ChangeAfterMoving", AllowanceForm::Change, 0, 2, 5,
                      "Movement allowance exceeded (Required: 5; available: 4)"},
        AllowanceCase{"ItemUnmovedStillCounts", AllowanceForm::Item, 0, 0, 7,
                      "Movement allowance exceeded (Required: 7; available: 6)"},
        AllowanceCase{"ItemTakesTheItemsOwnAllowance", AllowanceForm::Item, kBlock, 2, 3, ""},
        AllowanceCase{"ItemRefusalTellsWhatIsLeftOfTheAdjustedAllowance", AllowanceForm::Item, kBlock, 2, 5,
                      "Movement allowance exceeded (Required: 5; available: 1)"},
        AllowanceCase{"FullTakesTheAdjustedAllowance", AllowanceForm::Full, kBlock, 2, 3,
                      "Movement allowance exceeded (Required: 3; available: 1)"},
        AllowanceCase{"FullUnmoved", AllowanceForm::Full, 0, 0, 7,
                      "Movement allowance exceeded (Required: 7; available: 6)"}),
    CaseLabelName());

// An unmoved unit may overspend on its first step, but only if it has an allowance at all: the
// pikes have 0, so even a step of 1 is refused.
TEST_F(MoveTest, AUnitWithoutAllowanceCannotStepEvenUnmoved) {
  builder.OrderOfBattle(
      "3\n"
      "Ferrowen B First Company\n\tBegin\n\tU 540 3 I 9 0 1 0 3 0 2 1 Tarrow Pikes\n\tEnd\n"
      "Marcher_League B Fenwick Company\n\tBegin\n\tU 600 2 T 9 0 9 0 3 6 2 0 Fenwick Militia\n\tEnd\n");
  builder.Unit("1.1", kSource);
  Build();
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "Movement allowance exceeded (Required: 1; available: 0)");
}

// The selection is cut, not refused: 540 spearmen fit under 600, the next unit does not. lastCount
// holds the count as the move left it.
TEST_F(MoveTest, TheStackingLimitCutsTheSelectionAndTheMoveGoesOnWithTheRest) {
  builder.Unit(oob::kSpearmen, kSource)
      .Unit(oob::kArchers, kSource)
      .Unit(oob::kSpearmen, kSource)
      .Parameters([](PdtTable& table) { table.stacking.maxStacking = 600; });
  Build();
  EXPECT_EQ(TryStep(kSource, kUp, {1, 2, 3}).str(), "");
  EXPECT_EQ(lastCount, 1);
  EXPECT_EQ(StackPaths(*game, kUp), std::vector<std::string>{oob::kSpearmen});
}

// Only the count is changed, so what remains is the front part of the selection, and its order
// decides who is left out. Here the second wagon is fourth.
TEST_F(MoveTest, TruncationKeepsLeadersAndStopsAtTheSecondWagonOrTheCounterLimit) {
  builder.Unit(oob::kWagons, kSource)
      .Unit(oob::kVane, kSource)
      .Unit(oob::kSpearmen, kSource)
      .Unit(oob::kWagons, kSource)
      .Unit(oob::kArchers, kSource);
  Build();
  const int positions[] = {1, 2, 3, 4, 5};
  int count = 5;
  game->TruncateSelectionToLimits(kSource.x, kSource.y, positions, count);
  EXPECT_EQ(count, 3) << "cut before the second wagon";

  // With one counter allowed the wagons use it up, the leader passes free and the spearmen are
  // cut. The count is both input and result, so it is set to 5 again before the call.
  game->GetPdtTable()->stacking.maxCounters = 1;
  count = 5;
  game->TruncateSelectionToLimits(kSource.x, kSource.y, positions, count);
  EXPECT_EQ(count, 2) << "the leader adds no counter";
}

TEST_F(MoveTest, AMovePaysItsStepAndIsRecordedForUndo) {
  builder.Unit(oob::kSpearmen, kSource, State(kCommittedToAttack));
  Build();
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "");
  const MapUnit& moved = UnitAt(kUp, 1);
  EXPECT_EQ(moved.movementUsed, 1);
  EXPECT_FALSE(moved.Has(kCommittedToAttack));
  EXPECT_TRUE(game->unitStacks[kSource.x][kSource.y].IsEmpty());
  EXPECT_EQ(game->MoveMark(kSource.x, kSource.y), DirectionIndex(HexDirection::Up) + 1);

  game->RestoreAll();
  EXPECT_EQ(StackPaths(*game, kSource), std::vector<std::string>{oob::kSpearmen});
}

// Against a computer opponent under fog of war a move makes the enemy next to the
// destination known at once; against a player it reveals nothing.
TEST_F(MoveTest, AMoveRevealsTheEnemyNextToItsDestinationOnlyToAComputerOpponentUnderFog) {
  const HexCoor beyond(3, 1);  // next to kUp, two hexes from kSource
  builder.Unit(oob::kSpearmen, kSource).Unit(oob::kMilitia, beyond);
  // Each round builds a new game from the same builder, so an enemy spotted in one cannot show up
  // in the other.
  for (const bool fog : {false, true}) {
    SCOPED_TRACE(fog ? "computer opponent under fog" : "human opponent");
    Build();
    game->opponentAutomaticWithFow = fog;
    ASSERT_EQ(game->spotted[0][beyond.x][beyond.y], 0);
    EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "");
    EXPECT_EQ(game->spotted[0][beyond.x][beyond.y] != 0, fog);
  }
}

// The militia at (4, 2) touch kSource but not kDown, so the step leads into their zone. It uses up
// the whole allowance of 6 instead of the price of one step.
TEST_F(MoveTest, EnteringAKnownEnemyZoneSpendsTheMovement) {
  builder.Unit(oob::kSpearmen, kDown).Unit(oob::kMilitia, HexCoor(4, 2), State(kBlock));
  Build();
  EXPECT_EQ(TryStep(kDown, kSource, {1}).str(), "");
  EXPECT_EQ(UnitAt(kSource, 1).movementUsed, 6);
}

// The ship can go Up and UpRight: the other directions tried are refused for its facing, while
// UpRight gets as far as the chain test.
TEST_F(MoveTest, AShipMovesOnlyForwardsThroughWaterAndPaysOnePoint) {
  for (int x = 8; x < 12; ++x) {
    for (int y = 5; y < 10; ++y) builder.Terrain(HexCoor(x, y), TerrainType::Water);
  }
  builder.Unit(oob::kHeron, HexCoor(10, 7));
  Build();
  game->turnState.side = 1;
  const HexCoor ship(10, 7);
  EXPECT_EQ(TryStep(ship, Next(ship, HexDirection::DownRight), {1}).str(), "Ships can only move forwards");
  EXPECT_EQ(TryStep(ship, Next(ship, HexDirection::Down), {1}).str(), "Ships can only move forwards");
  EXPECT_EQ(TryStep(ship, Next(ship, HexDirection::UpLeft), {1}).str(), "Ships can only move forwards");

  // For ships a Wall on the hexside counts as a chain. It lies on UpRight only, so the step Up
  // below stays open.
  game->grid.Cell(ship.x, ship.y).SetFeature(HexDirection::UpRight, HexsideFeature::Wall);
  EXPECT_EQ(TryStep(ship, Next(ship, HexDirection::UpRight), {1}).str(), "Ships cannot move past chains");

  EXPECT_EQ(TryStep(ship, Next(ship, HexDirection::Up), {1}).str(), "");
  const HexCoor afloat = Next(ship, HexDirection::Up);
  EXPECT_EQ(UnitAt(afloat, 1).movementUsed, 1);
  EXPECT_EQ(TryStep(afloat, Next(afloat, HexDirection::Up), {1}).str(), "");
  const HexCoor shore = Next(afloat, HexDirection::Up);
  EXPECT_EQ(TryStep(shore, Next(shore, HexDirection::Up), {1}).str(),
            "Must move normal draught ships from one non-shallow water hex to another");
}

// A ship's move is refused for the first thing wrong with the destination: a hex more than
// one step away is not adjacent, on the map or off it; only a neighbour off the map is off it.
TEST_F(MoveTest, AShipAtTheMapsEdgeIsToldWhyItCannotGoOn) {
  // Adjacency is tested before the map's edge: (10, -3) is three hexes away and (10, -1) only one,
  // and both lie off the map.
  builder.Terrain(HexCoor(10, 0), TerrainType::Water).Unit(oob::kHeron, HexCoor(10, 0));
  Build();
  game->turnState.side = 1;
  EXPECT_EQ(TryStep(HexCoor(10, 0), HexCoor(10, -3), {1}).str(), "Cannot move units to non-adjacent hex");
  EXPECT_EQ(TryStep(HexCoor(10, 0), HexCoor(10, -1), {1}).str(), "Cannot move off map");
}

// Ferrowen's spearmen and archers of Holt Reach, both of side 0: in a company of their own,
// or, mixing the side's nations, inside Ferrowen's.
std::string AlliedOrderOfBattle(bool mixing) {
  const std::string archers = "U 200 2 V 1 0 3 0 2 8 1 0 Holt Archers\n";
  const std::string ferrowen = "Ferrowen B First Company\n\tBegin\n\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Spearmen\n";
  const std::string league = "Marcher_League B Fenwick Company\n\tBegin\n\tU 600 2 T 9 0 9 0 3 6 2 0 Fenwick Militia\n\tEnd\n";
  // Inside Ferrowen's company the archers need their nation written before their line, and their
  // path is 1.2. In a company of their own the heading gives the nation, and the path is 2.1.
  if (mixing) return "2\n" + ferrowen + "\tHolt_Reach " + archers + "\tEnd\n" + league;
  return "2\n" + ferrowen + "\tEnd\nHolt_Reach B Holt Company\n\tBegin\n\t" + archers + "\tEnd\n" + league;
}

// Ferrowen's spearmen step up into a hex of Holt archers, their allies.
class AlliedTest : public MoveTest {
protected:
  CharString StepBesideAllies(bool mixing) {
    builder.OrderOfBattle(AlliedOrderOfBattle(mixing));
    const char* holtArchers = mixing ? "1.2" : "2.1";
    builder.Unit("1.1", kSource, State(kTravel)).Unit(holtArchers, kUp);
    Build();
    // Guards the mixing case: if both units had the same nation, the step would succeed without
    // any mixing.
    EXPECT_NE(NationOf("1.1"), NationOf(holtArchers));
    return TryStep(kSource, kUp, {1});
  }
};

TEST_F(AlliedTest, UnitsMayNotJoinAnotherNationsHexOfTheirSide) {
  EXPECT_EQ(StepBesideAllies(false).str(), "Cannot move into hex containing units from other nations");
}

TEST_F(AlliedTest, UnitsJoinAnAlliedHexWhereTheSideMixesItsNations) {
  EXPECT_EQ(StepBesideAllies(true).str(), "");
}

// The head of a column of march in the source, its following half below it.
class MarchTest : public MoveTest {
protected:
  // The two halves are separate units on the map with the same item; the march flags tell the head
  // from the follower.
  void BuildColumnOfMarch() {
    builder.Unit(oob::kSpearmen, kSource, State(kTravel, kColumnOfMarch | kMarchLeader))
        .Unit(oob::kSpearmen, kDown, State(kTravel, kColumnOfMarch | kMarchChild));
    Build();
  }
};

TEST_F(MarchTest, TheFollowingHalfOfAColumnOfMarchStepsIntoTheHexItsHeadLeft) {
  BuildColumnOfMarch();
  struct Redraws : Callbackk2<HexCoor, HexCoor> {
    std::vector<std::pair<HexCoor, HexCoor>>* calls;
    void Call(HexCoor from, HexCoor to) override { calls->emplace_back(from, to); }
  };
  std::vector<std::pair<HexCoor, HexCoor>> calls;
  auto redraws = std::make_unique<Redraws>();
  redraws->calls = &calls;
  // The game owns the recorder, but the recorder only borrows the local vector, so no move may be
  // made once this test's body ends.
  game->moveRedrawCallback = std::move(redraws);

  // Only the head is selected; the follower comes along by itself, and the callback reports that
  // second step but not the head's own.
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "");
  EXPECT_EQ(StackPaths(*game, kUp), std::vector<std::string>{oob::kSpearmen});
  EXPECT_EQ(StackPaths(*game, kSource), std::vector<std::string>{oob::kSpearmen});
  EXPECT_TRUE(game->unitStacks[kDown.x][kDown.y].IsEmpty());
  EXPECT_EQ(UnitAt(kSource, 1).movementUsed, 1) << "the follower pays its own step";
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_pair(kDown, kSource));
}

TEST_F(MarchTest, AFollowingHalfMayNotDrawAwayFromItsHead) {
  BuildColumnOfMarch();
  EXPECT_EQ(TryStep(kDown, Next(kDown, HexDirection::Down), {1}).str(),
            "Cannot increase distance to column of MARCH leader");
}

TEST_F(MarchTest, TheHeadOfAColumnWaitsForAFollowerWithoutMovement) {
  BuildColumnOfMarch();
  // The head has movement enough. The move fails because the follower has used all 6 of its points
  // and could not fill the hex left behind.
  UnitAt(kDown, 1).movementUsed = 6;
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "March CHILD movement allowance exceeded (Required: 1; available: 0)");
}

// A refused move changes the game only as its rules say: units that passed a gate's tests
// keep the passing mark.
TEST_F(MoveTest, ARefusalAtTheGateLeavesOnlyTheMarksOfTheUnitsTestedBeforeIt) {
  // The units are tested in the order of the selection, so the leader is marked before the
  // spearmen, who are not in column, stop the move.
  builder.Unit(oob::kVane, movemap::kGateApproach).Unit(oob::kSpearmen, movemap::kGateApproach);
  Build();
  const std::string before = BattleText();
  EXPECT_EQ(TryStep(movemap::kGateApproach, movemap::kGate, {1, 2}).str(),
            "Cannot move through fort gate unless in Column");
  const std::string after = BattleText();
  EXPECT_NE(after, before);

  UnitAt(movemap::kGateApproach, 1).Clear(kStayOnGround);
  EXPECT_EQ(BattleText(), before) << "nothing but the leader's mark changed";
  EXPECT_FALSE(UnitAt(movemap::kGateApproach, 2).Has(kStayOnGround));
}

TEST_F(MoveTest, ARefusedMoveOtherwiseLeavesTheBattleAsItWas) {
  builder.Unit(oob::kSpearmen, kSource, State(kTravel)).Unit(oob::kMilitia, kUp);
  Build();
  const std::string before = BattleText();
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "Cannot overrun or pushback enemy units in destination hex");
  EXPECT_EQ(BattleText(), before);
}

// The fixture gives the move rules the distances to the visible enemy that a test sets;
// the game's own answer comes from spotting: the enemy in sight within the range.
TEST_F(MoveTest, SpottingTellsTheMoveRulesHowFarTheVisibleEnemyIs) {
  builder.Unit(oob::kVane, kSource).Unit(oob::kMilitia, HexCoor(3, 0));
  Build();
  // Naming Control in the calls below skips the fixture's override. The militia are three hexes
  // from kSource and two from kUp; a range of 2 leaves the first out of reach, and 0 stands for no
  // enemy found.
  Control& own = *game;
  EXPECT_EQ(own.Control::NearestVisibleUnitDistance(kSource.x, kSource.y, 1, 4), 3);
  EXPECT_EQ(own.Control::NearestVisibleUnitDistance(kUp.x, kUp.y, 1, 4), 2);
  EXPECT_EQ(own.Control::NearestVisibleUnitDistance(kSource.x, kSource.y, 1, 2), 0) << "beyond the range";
  EXPECT_EQ(own.NearestVisibleUnitDistance(kSource.x, kSource.y, 1, 4), 0) << "no distance set by the test";
}

TEST_F(MoveTest, ALoneLeaderMayNotWalkTowardTheEnemyOnAPlayersSide) {
  builder.Unit(oob::kVane, kSource).Unit(oob::kSpearmen, HexCoor(8, 8));
  Build();
  // The distances are set by hand, with no enemy on the map: the step would shorten the distance
  // from 3 to 2, which a leader without other units may not do.
  game->visibleEnemyDistance = {{{kSource.x, kSource.y}, 3}, {{kUp.x, kUp.y}, 2}};
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "Leader movement prevent by enemy threat");

  game->controlMode = kAutomaticControl;
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "");
}

TEST_F(MoveTest, ARoutedUnitMayNotCloseOnTheEnemyWithoutFriendsNearer) {
  builder.Unit(oob::kSpearmen, kSource, State(kRouted));
  Build();
  game->visibleEnemyDistance = {{{kSource.x, kSource.y}, 3}, {{kUp.x, kUp.y}, 2}};
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "Routed units cannot decrease distance to nearby enemies");
}

// The same approach from 3 to 2 as in the test before, but the archers at (3, 1) are one hex from
// kUp, nearer than the enemy's 2, and that lifts the ban.
TEST_F(MoveTest, ARoutedUnitMayCloseWhenAFriendlyFightingHexIsNearerToItsDestination) {
  builder.Unit(oob::kSpearmen, kSource, State(kRouted)).Unit(oob::kArchers, HexCoor(3, 1));
  Build();
  game->visibleEnemyDistance = {{{kSource.x, kSource.y}, 3}, {{kUp.x, kUp.y}, 2}};
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "");
}

TEST_F(MoveTest, SkirmishersArePushedOnlyByTheInterfacesOwnMove) {
  // ChooseRetreatHex answers (-1, -1) until retreats are built: no push is possible.
  builder.Unit(oob::kSpearmen, kSource).Unit(oob::kMilitia, kUp, UnitSetup{HexDirection::Down, 200, kSkirmish, 0});
  Build();
  game->SetRuleFlags({OptionalRule::PushSkirmishers});
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "Cannot overrun or pushback enemy units in destination hex");

  // Now there is a hex to push the skirmishers into, so the refusal changes: TryStep counts as an
  // automatic move, whereas CanMoveSelection, called directly, allows the push.
  game->retreatHex = HexCoor(3, 0);
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "Cannot push back skirmishers with auto moves");
  int positions[] = {1};
  int count = 1;
  EXPECT_TRUE(game->CanMoveSelection(kSource.x, kSource.y, kUp.x, kUp.y, positions, count));
  EXPECT_FALSE(UnitAt(kSource, 1).Has(kMoving)) << "the being-moved mark lasts only for the check";
}

// The crossbows are the cavalry here. At (3, 1) they touch kUp but not kSource, so the step would
// bring the archers next to them.
TEST_F(MoveTest, SkirmishersInTheOpenMayNotStepNextToEnemyCavalry) {
  builder.Unit(oob::kArchers, kSource, State(kSkirmish)).Unit(oob::kCrossbows, HexCoor(3, 1));
  Build();
  EXPECT_EQ(TryStep(kSource, kUp, {1}).str(), "Movement prevent by enemy cavalry");
}

TEST_F(MoveTest, SelectionHelpersNameTheHexsUnitsByPosition) {
  builder.Unit(oob::kVane, kSource).Unit(oob::kSpearmen, kSource).Unit(oob::kWagons, kSource).Unit(oob::kMangonel, kSource);
  Build();
  int positions[8] = {};
  int count = 0;
  game->SelectHexUnits(kSource.x, kSource.y, positions, count, false);
  EXPECT_EQ(std::vector<int>(positions, positions + count), (std::vector<int>{1, 2})) << "leaders down to the first other unit";
  // The helper appends: the count still stands at 2, so the four units of the whole hex follow the
  // first two entries, and the array has to hold both lists.
  game->SelectHexUnits(kSource.x, kSource.y, positions, count, true);
  EXPECT_EQ(std::vector<int>(positions, positions + count), (std::vector<int>{1, 2, 1, 2, 3, 4}));

  // The hex has four units, so 9 and 0 name nobody and are dropped. The rest keep their order and
  // move up within the array, and the count falls from 5 to 3.
  int named[] = {4, 9, 1, 0, 3};
  count = 5;
  game->PruneSelection(kSource.x, kSource.y, named, count);
  EXPECT_EQ(std::vector<int>(named, named + count), (std::vector<int>{4, 1, 3}));
  game->RemoveLeadersFromSelection(kSource.x, kSource.y, named, count);
  EXPECT_EQ(std::vector<int>(named, named + count), (std::vector<int>{4, 3}));

  EXPECT_EQ(game->HighestKindUnitInHex(kSource.x, kSource.y), game->unitStacks[kSource.x][kSource.y].At(3))
      << "the wagon's kind is the largest";
  const int someUnits[] = {1, 4};
  EXPECT_EQ(game->HighestKindUnitInSelection(kSource.x, kSource.y, someUnits),
            game->unitStacks[kSource.x][kSource.y].At(4));
  // Moving all but position 1 leaves the leader alone; without 4 in the list the mangonel stays
  // behind too.
  EXPECT_TRUE(game->LeavesOnlyLeadersBehind(kSource.x, kSource.y, std::vector<int>{2, 3, 4}));
  EXPECT_FALSE(game->LeavesOnlyLeadersBehind(kSource.x, kSource.y, std::vector<int>{2, 3}));
}

}  // namespace
