/*
 * Drives stack-level changes on small hand-built games and checks the units, positions and hexes
 * they leave behind. The usual path is to describe units to the builder, build the game, call one
 * operation on the shared game object, then read the stack back by position. Table-driven tests
 * start again with Fresh for each row, so no row sees units or walls from the one before. Walls,
 * ladders and mining directions are written straight into the built game, so those lines have to
 * follow Build. Positions count from 1 at the top of the stack, and operations that merge or split
 * units may renumber them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Units/Changes.h"
#include "tests/kvb/src/Units/ChangesFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;


using StackChangesTest = ChangesFixture;

// Toggles the same selection twice: the first call may split a unit, the second has to restore it
// exactly. The strengths sit on both sides of the limits, so 540 foot stay whole under 600 while
// 601 foot and 300 horse divide.
TEST_F(StackChangesTest, ColumnOfMarchSplitsUnitsOverTheLimitAndMergesThemBack) {
  struct Case {
    const char* path;
    int strength;
    // The rear half lies on top and gets the strength divided by two and rounded down; the head
    // half takes the rest. For 601 that is 300 above 301, and for 3 mangonels 1 above 2.
    std::vector<int> halves;  // top of the stack first
  };
  const std::vector<Case> cases = {
      {oob::kSpearmen, 601, {300, 301}},
      {oob::kSpearmen, 540, {540}},
      {oob::kBorderHorse, 300, {150, 150}},
      {oob::kMangonel, 2, {2}},
      {oob::kMangonel, 3, {1, 2}},
  };
  for (const Case& c : cases) {
    Fresh();
    // The mangonel rows show that guns do not follow these two numbers: 3 are split and 2 are not,
    // though both lie far below 200.
    MarchLimits(600, 200);
    builder->Unit(c.path, kHex, {.strength = c.strength, .state = 0});
    Build();
    // Selection and count are both input and output. The toggle rewrites the buffer through the
    // pointer, and the second toggle below reuses whatever the first one left there.
    std::vector<int> positions{1};
    int count = 1;
    LinkedList<HexCoor> changed;
    // Cavalry starts mounted; column of march is entered from any formation but skirmish.
    game->ToggleColumnOfMarch(kHex.x, kHex.y, positions.data(), count, changed);
    EXPECT_THAT(Strengths(), ElementsAreArray(c.halves)) << c.path << ' ' << c.strength;
    ASSERT_EQ(count, 1);
    // After a split the head half is the second unit, so the selected position moves from 1 to 2;
    // an unsplit unit stays at 1.
    EXPECT_EQ(positions[0], static_cast<int>(c.halves.size())) << "the selection follows the head half";
    if (c.halves.size() == 2) {
      EXPECT_TRUE(UnitAt(1).Has(kMarchChild));
      EXPECT_TRUE(UnitAt(2).Has(kMarchLeader));
    }
    EXPECT_TRUE(UnitAt(1).Has(kColumnOfMarch));

    // For a split unit this call names the head half at position 2. The merge has to find the
    // partner above it and bring the selection back to 1.
    game->ToggleColumnOfMarch(kHex.x, kHex.y, positions.data(), count, changed);
    EXPECT_THAT(Strengths(), ElementsAre(c.strength)) << c.path << ' ' << c.strength;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(positions[0], 1);
    EXPECT_TRUE(UnitAt(1).Has(kTravel));
    EXPECT_FALSE(UnitAt(1).Has(kColumnOfMarch));
    EXPECT_TRUE(changed.IsEmpty()) << "a partner in the command's own hex is no changed hex";
  }
}

// Covers halves that stand in different hexes. The surviving unit is the one passed in, and the
// hex that loses its half has to be reported so that a caller can tell it changed.
TEST_F(StackChangesTest, EndingAColumnPulledApartMergesTheHalvesByStrengthAndFatigue) {
  MarchLimits(100, 100);
  const HexCoor behind(3, 4);
  builder->Unit(oob::kSpearmen, kHex, {.strength = 360, .state2 = kColumnOfMarch | kMarchLeader});
  builder->Unit(oob::kSpearmen, behind, {.strength = 40, .state2 = kColumnOfMarch | kMarchChild});
  Build();
  // Fatigue is set to different values so that the strength-weighted mean is visible: (7200 + 400)
  // / 400 = 19, where a plain average would give 15.
  UnitAt(1).fatigue = 20;
  UnitAt(1, behind).fatigue = 10;
  LinkedList<HexCoor> changed;
  game->EndColumnOfMarch(kHex.x, kHex.y, Stack().Head(), changed);
  EXPECT_EQ(UnitAt(1).strength, 400);
  EXPECT_EQ(UnitAt(1).fatigue, (360 * 20 + 40 * 10) / 400);
  EXPECT_TRUE(Stack(behind).IsEmpty());
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.Head()->value, behind);
}

// Starts from spearmen, archers, horse. Selected units keep the order in which they were named,
// not their stack order: {1, 3} gives spearmen above horse, {3, 1} gives horse above spearmen, and
// the archers sink to third in both.
TEST_F(StackChangesTest, StackingOrder) {
  struct Case {
    const char* name;
    // A member pointer lets one table drive both operations, as they share a signature. The call
    // needs the parenthesised form on the raw game pointer.
    void (Changes::*operation)(int, int, std::span<const int>);
    std::vector<int> positions;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {
      {"first and third to top", &Changes::UnitsToTop, {1, 3}, {oob::kSpearmen, oob::kBorderHorse, oob::kArchers}},
      {"third and first to top", &Changes::UnitsToTop, {3, 1}, {oob::kBorderHorse, oob::kSpearmen, oob::kArchers}},
      {"first to bottom", &Changes::UnitsToBottom, {1}, {oob::kArchers, oob::kBorderHorse, oob::kSpearmen}},
      {"nobody", &Changes::UnitsToBottom, {}, {oob::kSpearmen, oob::kArchers, oob::kBorderHorse}},
  };
  for (const Case& c : cases) {
    Fresh();
    builder->Unit(oob::kSpearmen, kHex).Unit(oob::kArchers, kHex).Unit(oob::kBorderHorse, kHex);
    Build();
    (game.get()->*c.operation)(kHex.x, kHex.y, c.positions);
    EXPECT_THAT(StackPaths(*game, kHex), ElementsAreArray(c.order)) << c.name;
    // Each unit must hold a hexside afterwards, including in the row that selects nobody and
    // leaves the order alone.
    for (int position = 1; position <= 3; ++position) {
      EXPECT_NE(UnitAt(position).place.Bits(), HexDirection::None.Value()) << c.name << " re-seats the hex";
    }
  }
}

// One table covers the three morale changes because each row names its own function. Rows that
// expect no change matter as much as the others: they pin which kinds of unit are exempt.
TEST_F(StackChangesTest, DisorderRallyAndRoutOfOneUnit) {
  struct Case {
    const char* name;
    const char* path;
    std::uint32_t state;
    void (*change)(Changes&, UnitNode*);
    std::uint32_t expectedState;  // bits compared: routed, disordered, travel, block
  };
  // These lambdas capture nothing, which is what lets them convert to the plain function pointer
  // in the table. Disorder and rally take the unit itself, while rout needs the hex and the list
  // node.
  const auto disorderNewly = [](Changes& g, UnitNode* n) { g.DisorderUnit(n->value, true); };
  const auto rally = [](Changes& g, UnitNode* n) { g.RallyUnit(n->value); };
  const auto rout = [](Changes& g, UnitNode* n) { g.RoutUnit(kHex.x, kHex.y, n); };
  const std::vector<Case> cases = {
      {"infantry disordered", oob::kSpearmen, 0, disorderNewly, kDisordered},
      {"guns are never disordered", oob::kMangonel, 0, disorderNewly, 0},
      {"leaders are never disordered", oob::kVane, 0, disorderNewly, kTravel},
      {"routed units stay routed", oob::kSpearmen, kRouted, disorderNewly, kRouted},
      {"routed battery rallies to good order", oob::kMangonel, kRouted, rally, 0},
      {"routed infantry rallies disordered", oob::kSpearmen, kRouted, rally, kDisordered},
      {"extended line rallies out of travel", oob::kSpearmen, kRouted | kExtendedLine | kTravel, rally, kDisordered},
      {"a block routs into travel", oob::kSpearmen, kBlock | kDisordered, rout, kRouted | kTravel},
      {"leaders do not rout", oob::kVane, 0, rout, kTravel},
  };
  // Bits outside this mask are ignored, so the extended-line row checks that travel is dropped but
  // says nothing about the extended-line bit. Leader rows expect the travel bit even though their
  // setup passes 0.
  const std::uint32_t compared = kRouted | kDisordered | kTravel | kBlock;
  for (const Case& c : cases) {
    Fresh();
    builder->Unit(c.path, kHex, {.state = c.state});
    Build();
    c.change(*game, Stack().Head());
    EXPECT_EQ(UnitAt(1).state & compared, c.expectedState) << c.name;
  }
}

// The head half is routed while its rear half lies above it. Both halves must become one unit of
// 540 that has turned from Up to Down.
TEST_F(StackChangesTest, RoutingTurnsAboutOnceAndMergesAColumnOfMarch) {
  MarchLimits(100, 100);
  builder->Unit(oob::kSpearmen, kHex, {.facing = HexDirection::Up, .strength = 270, .state2 = kColumnOfMarch | kMarchChild});
  builder->Unit(oob::kSpearmen, kHex, {.facing = HexDirection::Up, .strength = 270, .state2 = kColumnOfMarch | kMarchLeader});
  Build();
  game->RoutUnit(kHex.x, kHex.y, Stack().At(2));
  ASSERT_THAT(Strengths(), ElementsAre(540));
  EXPECT_EQ(UnitAt(1).FacingDirection(), HexDirection::Down);
  EXPECT_FALSE(UnitAt(1).Has(kColumnOfMarch));
  // The node is fetched again because the merge has changed the stack. Routing a unit that is
  // already routed must not turn it a second time, or it would face Up again.
  game->RoutUnit(kHex.x, kHex.y, Stack().Head());
  EXPECT_EQ(UnitAt(1).FacingDirection(), HexDirection::Down);
}

// Changing only part of a hex can leave unlike formations side by side, and then both units are
// disordered, not just the one that changed. Changing both lines together keeps them alike and in
// good order.
TEST_F(StackChangesTest, FormationChangesThatMixFormationsDisorderTheHex) {
  struct Case {
    const char* name;
    void (Changes::*operation)(int, int, std::span<const int>);
    std::vector<int> positions;
    bool disordered;
  };
  // Spearmen (may form block) and archers, both in line, and mounted horse.
  const std::vector<Case> cases = {
      {"one of two lines forms column", &Changes::ToggleFormation, {1}, true},
      {"both lines form column", &Changes::ToggleFormation, {1, 2}, false},
      {"spearmen form block", &Changes::ToggleBlock, {1}, false},
      {"archers cannot form block", &Changes::ToggleBlock, {2}, false},
  };
  for (const Case& c : cases) {
    Fresh();
    builder->Unit(oob::kSpearmen, kHex).Unit(oob::kArchers, kHex);
    Build();
    (game.get()->*c.operation)(kHex.x, kHex.y, c.positions);
    EXPECT_EQ(UnitAt(1).Has(kDisordered), c.disordered) << c.name;
    EXPECT_EQ(UnitAt(2).Has(kDisordered), c.disordered) << c.name;
  }
  // The last part calls the check directly instead of reaching it through a formation change, so
  // its return value can be tested along with the flags it sets.
  Fresh();
  builder->Unit(oob::kSpearmen, kHex).Unit(oob::kBorderHorse, kHex);
  Build();
  EXPECT_TRUE(game->DisorderMixedFormations(kHex.x, kHex.y)) << "formed foot beside mounted horse";
  EXPECT_TRUE(UnitAt(1).Has(kDisordered));
  EXPECT_TRUE(UnitAt(2).Has(kDisordered));
}

// Expected values are computed from the victory points of the items themselves, so they are read
// after Build. Multiplication comes before the integer division, and changing that order would
// round differently.
TEST_F(StackChangesTest, ExitValuesByKind) {
  builder->Unit(oob::kSpearmen, kHex).Unit(oob::kMangonel, kHex).Unit(oob::kWagons, kHex).Unit(oob::kVane, kHex);
  Build();
  struct Case {
    int position;
    int expected;
  };
  // Spearmen 540 x 1 / 25, mangonel 2 x 0, wagons 30 x 1 / 10, a leader nothing.
  for (const Case& c : {Case{1, 540 * UnitAt(1).item->VictoryPoints() / 25}, Case{2, 2 * UnitAt(2).item->VictoryPoints()},
                        Case{3, 30 * UnitAt(3).item->VictoryPoints() / 10}, Case{4, 0}}) {
    EXPECT_EQ(Changes::ExitValue(UnitAt(c.position)), c.expected) << c.position;
  }
  // Guards the table above: if the spearmen's victory points were 0, expected and actual would
  // agree at 0 and prove nothing.
  EXPECT_GT(Changes::ExitValue(UnitAt(1)), 0);
}

}  // namespace

namespace {

// The last value is the one that makes the wall count as standing; the move tests use 0 in the
// same place for a broken gate and a breached wall.
const FortStructure kStandingWall{DirectionSet(HexDirection::Up.Value()), DirectionSet(), 300};

// Three units share one turn: a formed unit on the wall, a skirmisher on the wall and a unit on
// the ground. They begin facing Up, toward the wall, so one turn clockwise faces them away and the
// turn back faces them to it again.
TEST_F(StackChangesTest, TurningOnAWallStandsInTravelFormationOnlyWhileFacingTheWall) {
  builder->Unit(oob::kSpearmen, kHex, {.state2 = kOnWall});
  builder->Unit(oob::kArchers, kHex, {.state = kSkirmish, .state2 = kOnWall});
  builder->Unit(oob::kArchers, kHex);
  Build();
  // Up is one row less in y, so this wall is the neighbour the units face at the start.
  game->wallsA[kHex.x][kHex.y - 1] = kStandingWall;  // the neighbour Up
  const std::vector<int> all{1, 2, 3};

  game->TurnClockwise(kHex.x, kHex.y, all);
  EXPECT_EQ(UnitAt(1).FacingDirection(), HexDirection::UpRight);
  EXPECT_FALSE(UnitAt(1).Has(kTravel)) << "facing away from the wall";
  EXPECT_EQ(UnitAt(3).FacingDirection(), HexDirection::UpRight);

  game->TurnCounterclockwise(kHex.x, kHex.y, all);
  EXPECT_EQ(UnitAt(1).FacingDirection(), HexDirection::Up);
  EXPECT_TRUE(UnitAt(1).Has(kTravel)) << "facing the wall";
  EXPECT_FALSE(UnitAt(2).Has(kTravel)) << "skirmishers are left alone";
  EXPECT_FALSE(UnitAt(3).Has(kTravel)) << "units on the ground are left alone";
}

// Turning one half has to turn its partner as well, and naming both must not turn them twice,
// which would leave them facing Up. The archers turn only if they are selected.
TEST_F(StackChangesTest, AboutFaceTurnsBothHalvesOfAColumnOnceAndSwapsTheirRoles) {
  struct Case {
    std::vector<int> positions;
    // The half named first ends as the rear and its partner leads: {2} and {2, 1} give 1, while
    // {1} and {1, 2, 3} give 2. The order of the selection therefore matters.
    int newLeader;  // the position of the half that now leads
  };
  // Stack: 1 rear half, 2 head half, 3 archers; all facing Up.
  for (const Case& c : {Case{{2}, 1}, Case{{1}, 2}, Case{{1, 2, 3}, 2}, Case{{2, 1}, 1}}) {
    Fresh();
    MarchLimits(100, 100);
    builder->Unit(oob::kSpearmen, kHex, {.strength = 270, .state2 = kColumnOfMarch | kMarchChild});
    builder->Unit(oob::kSpearmen, kHex, {.strength = 270, .state2 = kColumnOfMarch | kMarchLeader});
    builder->Unit(oob::kArchers, kHex);
    Build();
    game->AboutFaceSelection(kHex.x, kHex.y, c.positions);
    // The halves hold positions 1 and 2, which add up to 3, so subtracting the leader's position
    // gives the other one.
    const int newRear = 3 - c.newLeader;
    EXPECT_EQ(UnitAt(1).FacingDirection(), HexDirection::Down) << c.positions.size();
    EXPECT_EQ(UnitAt(2).FacingDirection(), HexDirection::Down) << c.positions.size();
    EXPECT_TRUE(UnitAt(c.newLeader).Has(kMarchLeader) && !UnitAt(c.newLeader).Has(kMarchChild)) << c.positions.size();
    EXPECT_TRUE(UnitAt(newRear).Has(kMarchChild) && !UnitAt(newRear).Has(kMarchLeader)) << c.positions.size();
    const bool archersSelected = c.positions.size() == 3;
    EXPECT_EQ(UnitAt(3).FacingDirection(), archersSelected ? HexDirection::Down : HexDirection::Up);
  }
}

// Both calls place the same unit, which faces Up. ChangePosition uses the side behind it, Down,
// and AssignPositions returns it to the side it faces.
TEST_F(StackChangesTest, PlacesAreTakenFromTheFacingOrFromTheOppositeSide) {
  builder->Unit(oob::kSpearmen, kHex).Unit(oob::kArchers, kHex, {.facing = HexDirection::DownLeft});
  Build();
  // Copied before either call so that the unselected archers can be compared with the place they
  // had at the start.
  const DirectionSet archersPlace = UnitAt(2).place;
  game->ChangePosition(kHex.x, kHex.y, std::vector<int>{1});
  EXPECT_EQ(UnitAt(1).place, DirectionSet(HexDirection::Down.Value()));
  game->AssignPositions(kHex.x, kHex.y, std::vector<int>{1});
  EXPECT_EQ(UnitAt(1).place, DirectionSet(HexDirection::Up.Value()));
  EXPECT_EQ(UnitAt(2).place, archersPlace) << "only the selected units move";
}

// Pairs a unit that may take each mode with ones that may not, varying either the kind of unit or
// its state. A refused change leaves the flag as it was and reports nothing, so the flag is the
// only evidence.
TEST_F(StackChangesTest, ModeChangesApplyToTheUnitsThatMayTakeThem) {
  struct Case {
    const char* name;
    const char* path;
    UnitSetup setup;
    void (*change)(Changes&, std::span<const int>);
    std::uint32_t stateBit;   // compared in the first state word, or 0
    std::uint32_t state2Bit;  // compared in the second state word, or 0
    bool expected;
  };
  const auto openOrder = [](Changes& g, std::span<const int> p) { g.ToggleOpenOrder(kHex.x, kHex.y, p); };
  const auto charge = [](Changes& g, std::span<const int> p) { g.SetCharging(kHex.x, kHex.y, p); };
  const auto ladders = [](Changes& g, std::span<const int> p) {
    g.DeployLadders(kHex.x, kHex.y, p, DirectionSet(HexDirection::Up.Value()));
  };
  const auto mine = [](Changes& g, std::span<const int> p) { g.ToggleSapper(kHex.x, kHex.y, p, HexDirection::Up); };
  // Toggles appear in both directions, on and off, whereas charging and putting up a ladder are
  // tested only as switching on.
  const std::vector<Case> cases = {
      {"militia opens its order", oob::kMilitia, {}, openOrder, 0, kOpenOrder, true},
      {"militia closes its order", oob::kMilitia, {.state2 = kOpenOrder}, openOrder, 0, kOpenOrder, false},
      {"disordered militia keeps its order", oob::kMilitia, {.state = kDisordered}, openOrder, 0, kOpenOrder, false},
      {"spearmen have no open order", oob::kSpearmen, {}, openOrder, 0, kOpenOrder, false},
      {"dragoons do not open order here", oob::kCrossbows, {}, openOrder, 0, kOpenOrder, false},
      {"horse charges", oob::kBorderHorse, {}, charge, kCharging, 0, true},
      {"a leader does not charge", oob::kVane, {}, charge, kCharging, 0, false},
      {"routed horse does not charge", oob::kBorderHorse, {.state = kRouted}, charge, kCharging, 0, false},
      {"spearmen put up their ladder", oob::kSpearmen, {.state2 = kHasLadder}, ladders, 0, kOnLadder, true},
      {"disordered spearmen do not", oob::kSpearmen, {.state = kDisordered, .state2 = kHasLadder}, ladders, 0,
       kOnLadder, false},
      {"sappers start mining", oob::kSappers, {}, mine, 0, kMining, true},
      {"sappers stop mining", oob::kSappers, {.state2 = kMining}, mine, 0, kMining, false},
      {"spearmen do not mine", oob::kSpearmen, {}, mine, 0, kMining, false},
  };
  for (const Case& c : cases) {
    Fresh();
    builder->Unit(c.path, kHex, c.setup);
    Build();
    // The mining flag from the setup does not come with the direction this row needs, so it is set
    // by hand to match the Up that the toggle passes.
    if (c.setup.state2 & kMining) UnitAt(1).miningDirection = HexDirection::Up;
    c.change(*game, std::vector<int>{1});
    const MapUnit& unit = UnitAt(1);
    // Each row fills one mask and leaves the other 0. A zero mask can never match, so the OR reads
    // just the flag the row is about.
    EXPECT_EQ((unit.state & c.stateBit) != 0 || (unit.state2 & c.state2Bit) != 0, c.expected) << c.name;
  }
}

// A deployed ladder passes from the unit to the hex: the unit loses its flag and the hex records
// the side.
TEST_F(StackChangesTest, LaddersAreSetAgainstTheHexAndMiningTowardItIsCalledOff) {
  builder->Unit(oob::kSpearmen, kHex, {.state2 = kHasLadder});
  builder->Unit(oob::kSappers, kBelow, {.state2 = kMining});
  builder->Unit(oob::kSappers, kBelow, {.state2 = kMining});
  Build();
  game->DeployLadders(kHex.x, kHex.y, std::vector<int>{1}, DirectionSet(HexDirection::Down.Value()));
  EXPECT_EQ(game->ladders[kHex.x][kHex.y], DirectionSet(HexDirection::Down.Value()));
  EXPECT_FALSE(UnitAt(1).Has(kHasLadder));

  UnitAt(1, kBelow).miningDirection = HexDirection::Up;  // toward kHex
  // The second sapper digs away from the hex. It proves that cancelling goes by the direction of
  // the digging, not merely by standing next door.
  UnitAt(2, kBelow).miningDirection = HexDirection::Down;
  game->CancelMiningAgainst(kHex.x, kHex.y);
  EXPECT_FALSE(UnitAt(1, kBelow).Has(kMining));
  EXPECT_EQ(UnitAt(1, kBelow).miningDirection, HexDirection::None);
  EXPECT_TRUE(UnitAt(2, kBelow).Has(kMining));
}

// One toggle covers the whole selection, so the units compete for a single ladder. The spearmen
// get it and are turned to face it, which shuts out the archers but not the leader.
TEST_F(StackChangesTest, GoingIntoTravelFormationClimbsTheLadderOneUnitAtATimeBesideLeaders) {
  builder->Unit(oob::kSpearmen, kHex).Unit(oob::kArchers, kHex).Unit(oob::kVane, kHex);
  builder->Unit(oob::kMilitia, kHex, {.state2 = kHasLadder});
  Build();
  game->ladders[kHex.x][kHex.y] = DirectionSet(HexDirection::DownLeft.Value());
  game->ToggleFormation(kHex.x, kHex.y, std::vector<int>{1, 2, 3, 4});
  EXPECT_TRUE(UnitAt(1).Has(kTravel) && UnitAt(1).Has(kOnLadder));
  EXPECT_EQ(UnitAt(1).FacingDirection(), HexDirection::DownLeft);
  EXPECT_FALSE(UnitAt(2).Has(kOnLadder)) << "the ladder is taken";
  EXPECT_FALSE(UnitAt(3).Has(kTravel)) << "the leader dismounts";
  EXPECT_TRUE(UnitAt(3).Has(kOnLadder)) << "a leader may join";
  EXPECT_FALSE(UnitAt(4).Has(kOnLadder)) << "a unit carrying a ladder does not climb this one";
}

// The tower is not selected, yet it is changed too: taking in the spearmen marks it occupied, and
// that mark keeps the archers out while the leader still gets in.
TEST_F(StackChangesTest, GoingIntoTravelFormationBoardsATowerFacingAWall) {
  builder->Unit(oob::kSiegeTower, kHex).Unit(oob::kSpearmen, kHex).Unit(oob::kArchers, kHex).Unit(oob::kVane, kHex);
  Build();
  game->wallsA[kHex.x][kHex.y - 1] = kStandingWall;  // the tower faces Up, toward it
  game->ToggleFormation(kHex.x, kHex.y, std::vector<int>{2, 3, 4});
  EXPECT_TRUE(UnitAt(1).Has(kOccupied));
  EXPECT_TRUE(UnitAt(2).Has(kInTower));
  EXPECT_FALSE(UnitAt(3).Has(kInTower)) << "the tower is occupied";
  EXPECT_TRUE(UnitAt(4).Has(kInTower)) << "a leader may join";
  EXPECT_FALSE(UnitAt(2).Has(kOnLadder) || UnitAt(3).Has(kOnLadder));
}

// One call handles three kinds of unit at once: two halves in the same hex merge, whole archers
// start a column, and a head half calls in its rear from another hex. Renumbering has to stay
// right across all of them.
TEST_F(StackChangesTest, ClosingUpAColumnDropsItsOtherHalfFromTheSelectionOrNamesItsHex) {
  MarchLimits(100, 100);
  const UnitSetup rear{.strength = 270, .state2 = kColumnOfMarch | kMarchChild};
  const UnitSetup head{.strength = 270, .state2 = kColumnOfMarch | kMarchLeader};
  // Both spearmen halves stand in the hex; the militia's rear half stands below it.
  builder->Unit(oob::kSpearmen, kHex, rear).Unit(oob::kSpearmen, kHex, head);
  // A strength of exactly 100 equals the limit, and only units above it divide, so the archers
  // enter column of march as one unit.
  builder->Unit(oob::kArchers, kHex, {.strength = 100});
  builder->Unit(oob::kMilitia, kHex, head).Unit(oob::kMilitia, kBelow, {.strength = 300, .state2 = rear.state2});
  Build();
  std::vector<int> positions{1, 2, 3, 4};
  int count = 4;
  LinkedList<HexCoor> changed;
  game->ToggleColumnOfMarch(kHex.x, kHex.y, positions.data(), count, changed);
  EXPECT_THAT(Strengths(), ElementsAre(540, 100, 570));
  ASSERT_EQ(count, 3);
  // The call lowers the count but cannot shorten the vector, so the stale fourth entry is cut off
  // before comparing.
  positions.resize(3);
  EXPECT_THAT(positions, ElementsAre(1, 2, 3)) << "the merged half drops out";
  EXPECT_TRUE(UnitAt(2).Has(kColumnOfMarch)) << "the archers begin a column";
  EXPECT_TRUE(Stack(kBelow).IsEmpty());
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.Head()->value, kBelow);
}

// Both units start loaded with tasks and flags so that anything left uncleared shows up. Disorder
// ends the sappers' work, while rout wipes nearly the whole state of the spearmen.
TEST_F(StackChangesTest, DisorderAndRoutEndTheUnitsTasks) {
  builder->Unit(oob::kSappers, kHex, {.state = kBreastworks, .state2 = kMining | kStakesPlaced});
  builder->Unit(oob::kSpearmen, kHex,
                {.state = kRepairing | kBreastworks | kBlock | kDisordered | kFixed,
                 .state2 = kHasLadder | kStakesPlaced | kOpenOrder | kNewlyDisordered});
  Build();
  UnitAt(1).miningDirection = HexDirection::Up;
  game->DisorderUnit(UnitAt(1), true);
  EXPECT_TRUE(UnitAt(1).Has(kDisordered) && UnitAt(1).Has(kNewlyDisordered));
  EXPECT_FALSE(UnitAt(1).Has(kBreastworks) || UnitAt(1).Has(kStakesPlaced) || UnitAt(1).Has(kMining));
  game->ClearDisorder(UnitAt(1));
  EXPECT_FALSE(UnitAt(1).Has(kDisordered) || UnitAt(1).Has(kNewlyDisordered));

  game->RoutUnit(kHex.x, kHex.y, Stack().At(2));
  // Comparing the whole word, with travel masked out, proves that repairing, breastworks, block,
  // disorder and the fixed flag are all gone. Testing single flags could miss one.
  EXPECT_EQ(UnitAt(2).state & ~kTravel, static_cast<std::uint32_t>(kRouted));
  EXPECT_EQ(UnitAt(2).state2, 0u);
  EXPECT_TRUE(UnitAt(2).Has(kTravel));
}

}  // namespace
