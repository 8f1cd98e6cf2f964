/*
 * Checks the mover profile each class sets, what a single step costs under each query mode, and
 * the lower bound the solver relies on. A test gives terrain, units and rates to the builder,
 * calls Build, fills game->query with a mode and end hexes, then picks the mover by class number
 * or by a selection of units, and only then asks for a cost. That order matters because the query
 * lives in the built game. A cost of 0 means the step is refused, so an expected 0 is not a free
 * step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/MinPath.h"
#include "tests/kvb/src/rules/MinPathFixture.h"
#include "tests/support/CaseNames.h"

namespace {

using Mode = PathQueryMode;
using Class = PathMoverClass;

// What the query should hold after SetMoverClass, one row per class. Rows fill the members by
// position, so two swapped columns of the same type would still compile and only show up as failed
// expectations.
struct ClassProfileCase {
  Class moverClass;
  int leastStepCost;
  bool columnOfMarch;
  bool travel;
  int nonLeaderCount;
  // Compared with the shipClass enum as a number: 1 for Ships, 2 for ShallowShips and 0 for every
  // other class. In the step table further down only the last of the two ships enters a Shallow
  // hex.
  int shipKind;
  int waterStepCost;
  bool mountedCavalry;
  bool artillery;
  bool supply;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in
// messages; without it a struct is dumped as raw bytes. It must therefore stay in the namespace of
// the case type.
void PrintTo(const ClassProfileCase& row, std::ostream* out) { *out << "class " << static_cast<int>(row.moverClass); }

class MoverClassTest : public MinPathTest, public ::testing::WithParamInterface<ClassProfileCase> {};

TEST_P(MoverClassTest, EachClassSetsItsProfileAndTheTablesLeastStepCost) {
  const ClassProfileCase& row = GetParam();
  Build();
  // The seed has to differ from every cost a class sets itself. Embarked expects 42 back, which
  // proves that its value was left alone, while Artillery must replace 42 with 4.
  game->query.leastStepCost = 42;  // what a class without its own cost leaves in force
  game->SetMoverClass(static_cast<int>(row.moverClass));
  const PathQuery& q = game->query;
  EXPECT_EQ(q.leastStepCost, row.leastStepCost);
  EXPECT_EQ(q.mover.inColumnOfMarch, row.columnOfMarch);
  EXPECT_EQ(q.mover.inTravelFormation, row.travel);
  EXPECT_EQ(q.mover.nonLeaderCount, row.nonLeaderCount);
  EXPECT_EQ(static_cast<int>(q.mover.shipClass), row.shipKind);
  EXPECT_EQ(q.mover.waterStepCost, row.waterStepCost);
  EXPECT_EQ(q.mover.hasMountedCavalry, row.mountedCavalry);
  EXPECT_EQ(q.mover.hasArtillery, row.artillery);
  EXPECT_EQ(q.mover.hasSupply, row.supply);
  // These last three values are the same for each class, so they are asserted here and have no
  // column in the rows.
  EXPECT_EQ(q.mover.facing, HexDirection::None);
  EXPECT_EQ(q.mover.bridgeWeight, 50);
  EXPECT_TRUE(q.mover.zocRules);
}

// Without march thresholds the column-of-march switch is off.
INSTANTIATE_TEST_SUITE_P(
    Classes, MoverClassTest,
    ::testing::Values(ClassProfileCase{Class::MarchColumnFoot, 1, true, false, 1, 0, 0, false, false, false},
                      ClassProfileCase{Class::ColumnFoot, 1, false, true, 1, 0, 0, false, false, false},
                      ClassProfileCase{Class::FormedFoot, 2, false, false, 1, 0, 0, false, false, false},
                      ClassProfileCase{Class::Embarked, 42, false, false, 1, 0, 7, false, false, false},
                      ClassProfileCase{Class::MountedCavalry, 2, false, true, 1, 0, 0, true, false, false},
                      ClassProfileCase{Class::Artillery, 4, false, false, 1, 0, 0, false, true, false},
                      ClassProfileCase{Class::SupplyWagons, 5, false, false, 1, 0, 0, false, false, true},
                      ClassProfileCase{Class::Leaders, 2, false, true, 0, 0, 0, false, false, false},
                      ClassProfileCase{Class::Ships, 1, false, false, 1, 1, 0, false, false, false},
                      ClassProfileCase{Class::ShallowShips, 1, false, false, 1, 2, 0, false, false, false}),
    CaseLabelName());

// One step between two terrains. An expected 0 stands for a refusal, so a rule that forbids a step
// and one that prices it share the same column.
struct StepCase {
  const char* name;
  Mode mode;
  Class moverClass;
  TerrainType source;
  TerrainType destination;
  int expected;
};

void PrintTo(const StepCase& row, std::ostream* out) { *out << row.name; }

class ModeStepTest : public MinPathTest, public ::testing::WithParamInterface<StepCase> {};

// One step Down from (3, 3) into (3, 4), for a class of movers, under each mode.
TEST_P(ModeStepTest, TheStepCostsWhatItsModeAndClassSay) {
  const StepCase& row = GetParam();
  const HexCoor from(3, 3);
  const HexCoor to(3, 4);
  builder.Terrain(from, row.source).Terrain(to, row.destination);
  Build();
  game->query.mode = row.mode;
  game->query.from = from;
  // The target lies four hexes beyond the hex being entered, so rules that treat the last step of
  // a path differently do not come into play.
  game->query.to = HexCoor(3, 8);
  game->SetMoverClass(static_cast<int>(row.moverClass));
  EXPECT_EQ(game->StepCost(from.x, from.y, to.x, to.y), row.expected);
}

constexpr TerrainType kClear = TerrainType::Clear;
constexpr TerrainType kForest = TerrainType::Forest;
constexpr TerrainType kWater = TerrainType::Water;
constexpr TerrainType kShallow = TerrainType::Shallow;

// Rows are best read in pairs. Artillery entering Forest pays 6 under the plain mode but 1 under
// the class-passable mode, which counts steps instead of pricing them. Embarked movers pay 7 for
// Water, the waterStepCost of their profile above. Forest stops formed foot under the guarded
// mode, while column foot passes at its plain cost of 3.
INSTANTIATE_TEST_SUITE_P(
    Steps, ModeStepTest,
    ::testing::Values(
        StepCase{"BlockedModeRefusesEveryStep", Mode::QueryBlocked, Class::FormedFoot, kClear, kClear, 0},
        StepCase{"PlainFormedFootPaysLineClear", Mode::QueryPlain, Class::FormedFoot, kClear, kClear, 2},
        StepCase{"PlainColumnPaysColumnClear", Mode::QueryPlain, Class::ColumnFoot, kClear, kClear, 3},
        StepCase{"PlainCavalryPaysCavalryClear", Mode::QueryPlain, Class::MountedCavalry, kClear, kClear, 1},
        StepCase{"PlainArtilleryPaysArtilleryForest", Mode::QueryPlain, Class::Artillery, kClear, kForest, 6},
        StepCase{"PlainWagonsCannotEnterForest", Mode::QueryPlain, Class::SupplyWagons, kClear, kForest, 0},
        StepCase{"PlainLeadersRideAtCavalryCost", Mode::QueryPlain, Class::Leaders, kClear, kForest, 4},
        StepCase{"PlainFootCannotEnterWater", Mode::QueryPlain, Class::FormedFoot, kClear, kWater, 0},
        StepCase{"PlainEmbarkedPayTheWaterCost", Mode::QueryPlain, Class::Embarked, kClear, kWater, 7},
        StepCase{"PlainShipsSailWaterToWater", Mode::QueryPlain, Class::Ships, kWater, kWater, 1},
        StepCase{"PlainShipsCannotEnterShallows", Mode::QueryPlain, Class::Ships, kWater, kShallow, 0},
        StepCase{"PlainShallowShipsEnterShallows", Mode::QueryPlain, Class::ShallowShips, kWater, kShallow, 1},
        StepCase{"PlainByClassIsThePlainCost", Mode::QueryPlainByClass, Class::ColumnFoot, kClear, kForest, 3},
        StepCase{"ClassPassableCountsOne", Mode::QueryClassPassable, Class::Artillery, kClear, kForest, 1},
        StepCase{"ClassPassableRefusesWater", Mode::QueryClassPassable, Class::FormedFoot, kClear, kWater, 0},
        StepCase{"ClassPassableRefusesDisorderingCavalry", Mode::QueryClassPassable, Class::MountedCavalry,
                 kClear, kForest, 0},
        StepCase{"GuardedPlainRefusesObstructedGround", Mode::QueryGuardedPlain, Class::FormedFoot, kClear,
                 kForest, 0},
        StepCase{"GuardedPlainColumnsPassForestWithoutTheColumnRule", Mode::QueryGuardedPlain, Class::ColumnFoot,
                 kClear, kForest, 3},
        StepCase{"GuardedPlainOpenGroundIsPlain", Mode::QueryGuardedPlain, Class::ColumnFoot, kClear, kClear, 3},
        StepCase{"MoveWithoutUnitsIsTheScreenedCost", Mode::QueryMove, Class::ColumnFoot, kClear, kForest, 3},
        StepCase{"AreaModesAreNoSolverModes", Mode::QueryUnitArea, Class::FormedFoot, kClear, kClear, 0},
        StepCase{"FortAreaIsNoSolverMode", Mode::QueryFortArea, Class::FormedFoot, kClear, kClear, 0}),
    CaseLabelName());

// A selection's move pays its allowance for what a player avoids.
class MoveChargeTest : public MinPathTest {
protected:
  // Prices one step for the first unit in the stack of the starting hex. With target 0 the path's
  // end is (from.x, 9), so the step is an intermediate one; any other value makes the entered hex
  // itself the end. The query is filled anew on each call, so a test can price several steps on
  // one built game.
  int SelectionStep(HexCoor from, HexCoor to, int target = 0) {
    game->query.mode = Mode::QueryMove;
    game->query.from = from;
    game->query.to = target == 0 ? HexCoor(from.x, 9) : to;
    game->SetMoverSelection(positions_, 1, true);
    return game->StepCost(from.x, from.y, to.x, to.y);
  }

  // Stack positions count from 1, so this selects the first unit of the hex.
  const int positions_[1] = {1};
};

// The horse's allowance is 14, and close ground costs all of it, where the terrain rate alone
// would be far lower. The second call shows that the charge depends on the ground entered, because
// the same unit pays 1 on Clear.
TEST_F(MoveChargeTest, MountedCavalryPaysItsAllowanceForCloseGroundAndHalfAgainNearFormedEnemy) {
  builder.Unit(oob::kBorderHorse, {3, 3}).Terrain({3, 4}, TerrainType::Forest);
  Build();
  EXPECT_EQ(SelectionStep({3, 3}, {3, 4}), 14);
  EXPECT_EQ(SelectionStep({3, 3}, {3, 2}), 1) << "open ground costs what it costs";
  // The distance is written straight into the game, so no enemy unit is needed on the map. The
  // charge then grows by half: 14 + 7 = 21.
  game->enemyFormedDistance = 15;
  EXPECT_EQ(SelectionStep({3, 3}, {3, 4}), 21);
}

TEST_F(MoveChargeTest, EnteringAFriendlyHexWhoseFormationsItWouldMixCostsThreeAllowances) {
  // Line infantry moves into its own side's hex of a column: manual play prices the
  // target by the guarded step cost alone, and the mixing charge follows.
  builder.Unit(oob::kSpearmen, {3, 3}).Unit(oob::kSappers, {3, 4}, State(kTravel));
  Build();
  // The last argument makes (3, 4) the query's target as well as the hex entered. With an
  // allowance of 6 the three allowances come to 18, and no terrain cost is added on top.
  EXPECT_EQ(SelectionStep({3, 3}, {3, 4}, 1), 18);
}

TEST_F(MoveChargeTest, FormedFootAcrossCloseGroundPaysItsAllowance) {
  builder.Unit(oob::kSpearmen, {3, 3}).Terrain({3, 3}, TerrainType::Forest).Terrain({3, 4}, TerrainType::Forest);
  Build();
  // The result is the allowance of 6 itself, neither the line's Forest rate of 4 nor the two added
  // together.
  EXPECT_EQ(SelectionStep({3, 3}, {3, 4}), 6);
}

// The move fallback differs from the move in one charge: open-order foot in close ground
// that its open order does not make easy pays its allowance, as formed foot does.
struct MoveModeCase {
  const char* name;
  Mode mode;
  // Bits for the unit's second state word. 0 leaves the spearmen formed, and kOpenOrder puts them
  // in open order.
  std::uint32_t state2;
  int expected;
};

void PrintTo(const MoveModeCase& row, std::ostream* out) { *out << row.name; }

class MoveModeStepTest : public MinPathTest, public ::testing::WithParamInterface<MoveModeCase> {};

// Spearmen (6 points; line Forest 4) step from Forest into Forest.
TEST_P(MoveModeStepTest, CloseGroundChargesByModeAndOrder) {
  const MoveModeCase& row = GetParam();
  builder.Unit(oob::kSpearmen, {3, 3}, State(0, row.state2))
      .Terrain({3, 3}, TerrainType::Forest)
      .Terrain({3, 4}, TerrainType::Forest);
  Build();
  const int positions[] = {1};
  game->query.mode = row.mode;
  game->query.from = HexCoor(3, 3);
  // Far from the entered hex (3, 4), so the step is not priced as the one that reaches the target.
  game->query.to = HexCoor(3, 9);
  game->SetMoverSelection(positions, 1, true);
  EXPECT_EQ(game->StepCost(3, 3, 3, 4), row.expected);
}

// Two modes crossed with two orders. Only open order under QueryMove gets away with the Forest
// rate of 4; the other three pay the allowance of 6.
INSTANTIATE_TEST_SUITE_P(
    Steps, MoveModeStepTest,
    ::testing::Values(MoveModeCase{"MoveFormedFootPaysItsAllowance", Mode::QueryMove, 0, 6},
                      MoveModeCase{"FallbackFormedFootPaysItsAllowance", Mode::QueryMoveFallback, 0, 6},
                      MoveModeCase{"MoveOpenOrderPaysTheTerrain", Mode::QueryMove, kOpenOrder, 4},
                      MoveModeCase{"FallbackOpenOrderPaysItsAllowance", Mode::QueryMoveFallback, kOpenOrder, 6}),
    CaseLabelName());

// A charge's steps: a mounted cavalry selection in (3, 3) steps Up into (3, 2).
struct ChargeStepCase {
  const char* name;
  TerrainType destination;
  // Rows without an enemy pass a default HexCoor, and the test tells them apart by x being -1. If
  // the default changed, those rows would place a militia unit.
  HexCoor enemy;  // a formed enemy facing Down, or (-1, -1)
  // The step always enters (3, 2), so a row with that target tests the final step, and any other
  // target tests a step on the way.
  HexCoor target;
  int expected;
};

void PrintTo(const ChargeStepCase& row, std::ostream* out) { *out << row.name; }

class ChargeStepTest : public MinPathTest, public ::testing::WithParamInterface<ChargeStepCase> {};

TEST_P(ChargeStepTest, TheChargeRulesPriceTheStep) {
  const ChargeStepCase& row = GetParam();
  builder.Unit(oob::kBorderHorse, {3, 3}).Terrain({3, 2}, row.destination);
  // Facing Down turns the militia towards the chargers. From (3, 1) it looks straight at (3, 2),
  // which puts the entered hex in its zone of control.
  if (row.enemy.x != -1) builder.Unit(oob::kMilitia, row.enemy, UnitSetup{HexDirection::Down});
  Build();
  const int positions[] = {1};
  game->query.mode = Mode::QueryCharge;
  game->query.from = HexCoor(3, 3);
  game->query.to = row.target;
  game->SetMoverSelection(positions, 1, true);
  // The horse is placed without a charging state, so the flag has to come from the query. The mode
  // is therefore set before the selection is made.
  EXPECT_TRUE(game->query.mover.charging);
  EXPECT_EQ(game->StepCost(3, 3, 3, 2), row.expected);
}

// The last two rows place the same enemy on (3, 1) and differ only in the target. With (9, 0) the
// controlled hex is refused; with (3, 1), which adjoins the entered hex, the step costs its usual
// 1. Forest behaves alike: refused on the way, entered for 4 as the target.
INSTANTIATE_TEST_SUITE_P(
    Steps, ChargeStepTest,
    ::testing::Values(
        ChargeStepCase{"OpenGroundPaysTheStackedCost", kClear, HexCoor(), HexCoor(3, 0), 1},
        ChargeStepCase{"CloseGroundShortOfTheTargetIsRefused", kForest, HexCoor(), HexCoor(3, 0), 0},
        ChargeStepCase{"ACloseGroundTargetIsEnteredUnderManualControl", kForest, HexCoor(), HexCoor(3, 2), 4},
        ChargeStepCase{"AnEnemyHexShortOfTheTargetIsRefused", kClear, HexCoor(3, 2), HexCoor(3, 0), 0},
        ChargeStepCase{"TheEnemyTargetPaysTheTerrainCost", kClear, HexCoor(3, 2), HexCoor(3, 2), 1},
        ChargeStepCase{"AZoneOfControlFarFromTheTargetIsRefused", kClear, HexCoor(3, 1), HexCoor(9, 0), 0},
        ChargeStepCase{"AZoneOfControlNextToTheTargetIsEntered", kClear, HexCoor(3, 1), HexCoor(3, 1), 1}),
    CaseLabelName());

// A lower bound above a real cost could make the solver settle for a dearer path. Here the class's
// own least cost is 2 while a Clear step costs 1, so the bound must take the smaller of the two.
TEST_F(MinPathTest, TheSolversEstimateNeverExceedsARealStep) {
  Build();
  game->query.mode = Mode::QueryPlain;
  game->SetMoverClass(static_cast<int>(Class::MountedCavalry));
  EXPECT_EQ(game->query.leastStepCost, 2) << "the table's Pike rate for cavalry";
  EXPECT_EQ(game->StepCost(3, 3, 3, 4), 1) << "while open ground costs cavalry 1";
  EXPECT_EQ(game->MinimumStepCost(), 1);
  // From (1, 1) to (1, 6) is five hexes, and five times the minimum of 1 gives 5. Using
  // leastStepCost would give 10, twice what five Clear steps cost.
  EXPECT_FLOAT_EQ(game->EstimateCost(game->StateOf(1, 1), game->StateOf(1, 6)), 5.0f);
}

// Every terrain and road rate is at least 2, but the column row prices paths at 0, which
// leaves a path into water at the Stream rate alone.
TEST_F(MinPathTest, TheEstimateStaysBelowAFordPricedAtTheStreamRateAlone) {
  builder.Parameters([](PdtTable& table) {
    for (TerrainValues& row : table.movementCosts) {
      // Zero entries are kept, because raising them to 2 would give a terrain without a rate a
      // price of its own and spoil the ford set up below.
      for (int& cost : row.terrain) cost = cost == 0 ? 0 : std::max(cost, 2);
      for (const HexsideFeature road : {HexsideFeature::Road, HexsideFeature::Pike, HexsideFeature::Path}) {
        row.hexside[static_cast<int>(road)] = 2;
      }
    }
    // These overrides must follow the loop, which has just set Path to 2 in this row too. Path 0
    // plus Stream 1 then makes the ford cost 1.
    TerrainValues& column = table.movementCosts[static_cast<int>(MoverClass::ColumnInfantry)];
    column.hexside[static_cast<int>(HexsideFeature::Path)] = 0;
    column.hexside[static_cast<int>(HexsideFeature::Stream)] = 1;
  });
  builder.Terrain({3, 4}, TerrainType::Water);
  Build();
  Road({{3, 3}, {3, 4}}, static_cast<int>(HexsideFeature::Path));
  game->query.mode = Mode::QueryPlain;
  game->SetMoverClass(static_cast<int>(Class::ColumnFoot));
  // An assertion that ends the test on failure, since the minimum checked next means something
  // only if a step this cheap exists. A bound built from the other rates, all 2 or more, would
  // exceed it.
  ASSERT_EQ(game->StepCost(3, 3, 3, 4), 1);
  EXPECT_EQ(game->MinimumStepCost(), 1);
}

struct FortAreaCase {
  const char* name;
  TerrainType destination;
  // A value of 0 or more is a HexsideFeature number, so the sentinel for no feature has to be
  // negative.
  int feature;  // a hexside feature on the step, or -1
  int expected;
};

void PrintTo(const FortAreaCase& row, std::ostream* out) { *out << row.name; }

class FortAreaStepTest : public MinPathTest, public ::testing::WithParamInterface<FortAreaCase> {};

TEST_P(FortAreaStepTest, EveryAllowedStepCostsOne) {
  const FortAreaCase& row = GetParam();
  builder.Terrain({3, 4}, row.destination);
  Build();
  // The Road helper lays whichever feature it is given along the hexside, High included. It works
  // on the built game, hence its place after Build.
  if (row.feature >= 0) Road({{3, 3}, {3, 4}}, row.feature);
  game->query.mode = Mode::QueryFortArea;
  game->SetMoverClass(static_cast<int>(Class::Leaders));
  const AreaRecord from{HexCoor(3, 3)};
  // Area queries are priced by AreaStepCost from a record. StepCost returns 0 for this mode even
  // on Clear ground, as the step table above expects.
  EXPECT_EQ(game->AreaStepCost(from, 3, 4), row.expected);
  EXPECT_EQ(game->AreaStepCost(from, 3, -1), 0) << "off the map";
}

// Leaders pay 4 for Forest under the plain mode but 1 here, because the area counts steps. A Path
// opens Water, and a High side closes Clear ground.
INSTANTIATE_TEST_SUITE_P(
    Steps, FortAreaStepTest,
    ::testing::Values(FortAreaCase{"OpenGround", kClear, -1, 1}, FortAreaCase{"Forest", kForest, -1, 1},
                      FortAreaCase{"UnbridgedWater", kWater, -1, 0},
                      FortAreaCase{"WaterCrossedByAPath", kWater, static_cast<int>(HexsideFeature::Path), 1},
                      FortAreaCase{"HighGroundSide", kClear, static_cast<int>(HexsideFeature::High), 0}),
    CaseLabelName());

}  // namespace
