/*
 * Checks the price of a single step between neighbouring hexes, and the costs of changing
 * formation or facing, against tables worked out for the sample map. A StepCase names a source
 * hex, a direction and one cost per class; ExpectCosts builds a fresh unit per class and asks
 * StepMoveCost through Cost and Step. The road fixture builds on the same helpers but gives the
 * road features distinct rates, so a wrong feature shows up as a wrong number. Ground state,
 * weather, road allowance and bridges are shared fields of `game` or its table, so a change made
 * inside a test stays in force for the lines after it.
 */
#include <array>
#include <cstdint>

#include "kvb/src/Units/Count.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "tests/kvb/src/Units/CountTestSupport.h"

namespace {

// The level rule test asserts that nation 0 is on side 0 and nation 4 on side 1, since its
// expectations rest on that.
constexpr int kFriendlyNation = 0;
constexpr int kEnemyNation = 4;

// The order matters: ExpectCosts uses the index in this array to pick the entry of
// StepCase::costs.
constexpr std::array kClasses{TestMover::LineInfantry, TestMover::ColumnInfantry, TestMover::Cavalry,
                              TestMover::Artillery, TestMover::Wagon};

// One step on the sample map and its cost for line infantry (facing the step), column
// infantry, mounted cavalry, limbered artillery and a supply wagon.
struct StepCase {
  const char* what;
  // Source hex of the step; the destination follows from the direction.
  int x;
  int y;
  HexDirection direction;
  // A cost of 0 means the step cannot be made, not that it is free.
  std::array<int, 5> costs;
};

// The rows give the total of ground, side and slope. Two levels up into Clear costs line infantry
// 2 + 2 = 4, cavalry 1 + 4 = 5 and artillery 1 + 6 = 7. Two pairs of rows cross one side from both
// ends, the fort side between (7, 8) and (6, 7) and the Embank between (12, 10) and (13, 10),
// because the price can depend on which hex carries the feature.
const StepCase kUnfrozenSteps[] = {
    {"into Clear", 0, 3, kDownRight, {2, 1, 1, 1, 1}},
    {"into Forest", 1, 3, kUpLeft, {4, 3, 5, 0, 0}},
    {"into Village", 2, 3, kUpRight, {3, 2, 3, 3, 2}},
    {"into Building", 5, 2, kDown, {3, 2, 4, 4, 3}},
    {"into Field", 6, 0, kDownRight, {2, 1, 1, 2, 2}},
    {"into Orchard", 6, 3, kDownRight, {3, 2, 3, 4, 4}},
    {"into Rough", 12, 1, kUp, {4, 3, 4, 8, 0}},
    {"into Marsh", 18, 5, kDown, {6, 5, 0, 0, 0}},
    {"into Water", 2, 14, kUpRight, {0, 0, 0, 0, 0}},
    {"into Shallow", 13, 8, kUp, {5, 4, 6, 0, 0}},
    {"into Blocked", 18, 2, kUp, {0, 0, 0, 0, 0}},
    {"off the map", 0, 0, kUp, {0, 0, 0, 0, 0}},
    {"over a Wall into the Chateau", 7, 6, kDown, {7, 7, 0, 0, 0}},
    {"over a Fence", 2, 5, kDown, {3, 3, 3, 5, 0}},
    {"through a Hedge", 3, 5, kDown, {4, 3, 4, 0, 0}},
    {"over a Stream, one level down", 16, 7, kDownLeft, {4, 3, 5, 6, 6}},
    {"over an unfrozen Creek", 3, 10, kUp, {0, 0, 0, 0, 0}},
    {"through a Gate", 7, 8, kDown, {0, 0, 0, 0, 0}},
    {"out of the fort over its own side", 7, 8, kUpLeft, {6, 5, 0, 0, 0}},
    {"into the fort over its side at half cost", 6, 7, kDownRight, {6, 5, 0, 0, 0}},
    {"over an Embank set on the source", 12, 10, kUpRight, {4, 3, 4, 5, 0}},
    {"over an Embank set on the destination", 13, 10, kDownLeft, {3, 2, 2, 3, 0}},
    {"across a High side", 0, 0, kDown, {0, 0, 0, 0, 0}},
    {"two levels up", 0, 10, kDownRight, {4, 3, 5, 7, 7}},
    {"two levels down", 1, 11, kUpLeft, {3, 2, 3, 4, 4}},
};

// The first three steps also stand in the unfrozen table, where the Water and Creek steps are
// closed to the five classes. The Clear row is the control: its costs are the same in both tables.
const StepCase kFrozenSteps[] = {
    {"into frozen Water, as Field", 2, 14, kUpRight, {2, 1, 1, 2, 2}},
    {"into frozen Shallow, as Field", 13, 8, kUp, {2, 1, 1, 2, 2}},
    {"over a frozen Creek, one level down", 3, 10, kUp, {5, 4, 0, 0, 0}},
    {"into Clear", 0, 3, kDownRight, {2, 1, 1, 1, 1}},
};

class CountStepCostsTest : public CountTest {
protected:
  // The step of the unit moving alone, as the mover asks it.
  int Step(const MapUnit& unit, int x, int y, HexDirection direction) {
    // The arguments after the direction are the number of units moving, whether the mover is
    // afloat, and its weight for bridges.
    return game->StepMoveCost(unit, x, y, direction, 1, Count::IsShipOrEmbarked(unit), Count::BridgeWeightAtLeastOne(unit));
  }

  int Cost(TestMover mover, const StepCase& step) {
    MapUnit unit = MakeUnit(mover);
    // Facing the step keeps the rear move, which a line unit pays outside its front, out of the
    // tabled costs.
    unit.facing = DirectionSet(step.direction.Value());
    return Step(unit, step.x, step.y, step.direction);
  }

  void ExpectCosts(const StepCase& step) {
    for (std::size_t c = 0; c < kClasses.size(); ++c) {
      EXPECT_EQ(Cost(kClasses[c], step), step.costs[c]) << step.what << ", class " << c;
    }
  }
};

TEST_F(CountStepCostsTest, EveryClassAcrossEveryTerrainAndFeature) {
  for (const StepCase& step : kUnfrozenSteps) ExpectCosts(step);
}

TEST_F(CountStepCostsTest, FrozenGroundPricesWaterAsFieldAndOpensCreeks) {
  game->groundState = kFrozenGround;
  for (const StepCase& step : kFrozenSteps) ExpectCosts(step);
}

// Road steps on the sample map, with road rates that tell the features apart: Path 2,
// Road 4, Pike 5, Rail 6 for every class. Line infantry never takes a road rate.
class CountRoadStepsTest : public CountStepCostsTest {
protected:
  CountRoadStepsTest() {
    // The rates are set for each class in the table, line infantry included, so where it still
    // pays the ground price that is the rule at work and not a lack of a rate.
    for (TerrainValues& costs : Table().movementCosts) {
      costs.hexside[static_cast<int>(HexsideFeature::Path)] = 2;
      costs.hexside[static_cast<int>(HexsideFeature::Road)] = 4;
      costs.hexside[static_cast<int>(HexsideFeature::Pike)] = 5;
      costs.hexside[static_cast<int>(HexsideFeature::Rail)] = 6;
    }
    // A bridge of value 150 over the river east of the castle, with no road onto it.
    game->bridges[12][7] = HexBridge{DirectionSet(kUpLeft.Value()), 150};
    // Three roads the map lacks: a path into the forest, a road over the stream and one
    // over the creek.
    AddSide(1, 3, kUpLeft, HexsideFeature::Path);
    AddSide(17, 6, kDownLeft, HexsideFeature::Road);
    AddSide(3, 10, kUp, HexsideFeature::Road);
  }

  // Adds the feature to the one cell given and leaves the neighbour's cell alone, so a road added
  // here is found by a step out of (x, y) across that side.
  void AddSide(int x, int y, HexDirection side, HexsideFeature feature) {
    game->grid.Cell(x, y).Features(feature).Add(side);
  }

  // Turns the column-of-march switch on: a nation with a march threshold.
  void MarchInColumns() { Table().marchModifiers.infantryThreshold[0] = 1; }

  // The costs of the column classes in the given formation bits.
  int MarchCost(TestMover mover, std::uint32_t state, std::uint32_t state2, const StepCase& step) {
    // The state words replace what MakeUnit set, so a caller has to pass the travel bit itself.
    // The facing stays as MakeUnit gave it.
    MapUnit unit = MakeUnit(mover);
    unit.state = state;
    unit.state2 = state2;
    return Step(unit, step.x, step.y, step.direction);
  }
};

// A road rate replaces the ground price even when it is dearer: the pike into Clear costs a column
// 5 instead of 1. At the ford the water is added to the path rate, 2 + 2 for a column. The added
// road also opens the creek to line infantry, closed without it, but at the ground price of 2 + 3.
const StepCase kRoadSteps[] = {
    {"by road into the village", 4, 4, kUp, {3, 4, 4, 4, 4}},
    {"by the path ford into deep water", 9, 9, kDown, {0, 2 + 2, 2 + 3, 2 + 4, 2 + 4}},
    {"by the pike into Clear", 14, 8, kDownLeft, {2, 5, 5, 5, 5}},
    {"by rail into the chateau", 7, 9, kUpRight, {4, 6, 6, 6, 6}},
    {"over a bridge without road: the path rate, no water", 11, 7, kDownRight, {0, 2, 2, 2, 2}},
    {"by a path into Forest", 1, 3, kUpLeft, {4, 2, 2, 2, 2}},
    {"by road over the stream", 17, 6, kDownLeft, {4, 4, 4, 4, 4}},
    {"by road over the creek", 3, 10, kUp, {2 + 3, 4, 4, 4, 4}},
};

TEST_F(CountRoadStepsTest, OneUnitAloneTakesTheRoadRateOfTheSourceSide) {
  for (const StepCase& step : kRoadSteps) ExpectCosts(step);
}

TEST_F(CountRoadStepsTest, ABridgeCarriesOnlyWhatItsValueBears) {
  // The guns weigh 150, so lowering the value from 150 to 100 shuts them out. The river then
  // closes the step altogether, since no ground price is left to fall back on.
  game->bridges[12][7].value = 100;
  const StepCase bridge{"over a bridge of value 100", 11, 7, kDownRight, {0, 2, 2, 0, 0}};
  ExpectCosts(bridge);
  // The bridge is stored in the destination hex with the side that points back to the source.
  // Turned to another side it no longer joins (11, 7) and (12, 7), however much it bears.
  game->bridges[12][7] = HexBridge{DirectionSet(kUp.Value()), 150};
  const StepCase across{"a bridge along another side", 11, 7, kDownRight, {0, 0, 0, 0, 0}};
  ExpectCosts(across);
}

// Marching columns: (column infantry, cavalry, artillery, wagon) in column of march, and
// the same in travel formation.
TEST_F(CountRoadStepsTest, MarchingColumnsPayByFormationCrossingAndCountry) {
  // Each case reuses a step of kRoadSteps for its geometry only; the costs inside that step are
  // not read here.
  struct MarchCase {
    const char* what;
    StepCase step;
    std::array<int, 4> inColumnOfMarch;
    std::array<int, 4> inTravel;
  };
  // Travel formation multiplies the whole column-of-march price. At the path ford cavalry pays 2 +
  // 3 = 5 in column of march and 5 * 2 = 10 in travel formation; by rail into the chateau it is 6
  // * 3 = 18.
  const MarchCase cases[] = {
      {"road into the village: close country triples", kRoadSteps[0], {4, 4, 4, 4}, {12, 12, 12, 12}},
      {"path ford: the water doubles", kRoadSteps[1], {4, 5, 6, 6}, {8, 10, 12, 12}},
      {"pike into Clear: travel formation walks the ground", kRoadSteps[2], {5, 5, 5, 5}, {1, 1, 1, 1}},
      {"rail into the chateau", kRoadSteps[3], {6, 6, 6, 6}, {18, 18, 18, 18}},
      {"bridge without road: path rate with the water", kRoadSteps[4], {4, 5, 6, 6}, {8, 10, 12, 12}},
      {"path into Forest: close country doubles a path", kRoadSteps[5], {2, 2, 2, 2}, {4, 4, 4, 4}},
      {"road over the stream", kRoadSteps[6], {4, 4, 4, 4}, {8, 8, 8, 8}},
      {"road over the creek", kRoadSteps[7], {4, 4, 4, 4}, {8, 8, 8, 8}},
  };
  constexpr std::array kMarchers{TestMover::ColumnInfantry, TestMover::Cavalry, TestMover::Artillery,
                                 TestMover::Wagon};
  // Has to come before the costs are asked: the two march forms are priced apart only while the
  // switch is on.
  MarchInColumns();
  for (const MarchCase& c : cases) {
    for (std::size_t m = 0; m < kMarchers.size(); ++m) {
      // Column of march is a bit of the second state word, travel formation one of the first, so
      // the two calls fill different arguments.
      EXPECT_EQ(MarchCost(kMarchers[m], 0, kColumnOfMarch, c.step), c.inColumnOfMarch[m]) << c.what << ", mover " << m;
      EXPECT_EQ(MarchCost(kMarchers[m], kTravel, 0, c.step), c.inTravel[m]) << c.what << ", mover " << m;
    }
  }
}

TEST_F(CountRoadStepsTest, MarchFormsLeaveSkirmishersSquadronsAndLeadersTheirOwnClass) {
  MarchInColumns();
  const StepCase village = kRoadSteps[0];
  // Without the skirmish bit the same column would pay 4 * 3 = 12 here, as in the table of the
  // test above.
  EXPECT_EQ(MarchCost(TestMover::ColumnInfantry, kTravel | kSkirmish, 0, village), 4) << "plain column form";
  EXPECT_EQ(MarchCost(TestMover::Cavalry, kTravel | kSquadron, 0, village), 4) << "plain cavalry form";
  EXPECT_EQ(MarchCost(TestMover::Leader, kTravel, 0, village), 4) << "rides as a column of march";
  EXPECT_EQ(MarchCost(TestMover::Leader, 0, 0, village), 4) << "walks as a column of march";
  // The costs are left empty because MarchCost reads only the hex and the direction.
  const StepCase marsh{"into Marsh", 18, 5, kDown, {}};
  EXPECT_EQ(MarchCost(TestMover::Leader, kTravel, 0, marsh), 5) << "walks where horses cannot go";
  EXPECT_EQ(MarchCost(TestMover::LineInfantry, 0, 0, village), 3) << "a line keeps to the fields";
}

// Only one unit at a time moves at road rates, and only into a hex it may share.
TEST_F(CountRoadStepsTest, TheLevelRuleKeepsGroupsAndFullHexesOffTheRoad) {
  const StepCase village = kRoadSteps[0];  // road 4, the village 2 for a column
  const MapUnit column = MakeUnit(TestMover::ColumnInfantry);
  // The moving count is the variable here; the mover is not afloat and weighs 50, and no bridge is
  // involved.
  const auto groupCost = [&](int count) {
    return game->StepMoveCost(column, village.x, village.y, village.direction, count, false, 50);
  };
  EXPECT_EQ(groupCost(1), 4);
  EXPECT_EQ(groupCost(2), 2) << "two units never take the road rate";
  EXPECT_EQ(groupCost(0), 4) << "leaders alone always do";

  ASSERT_EQ(Nations().NationSide(kFriendlyNation), 0);
  // (4, 3) is the hex that the step out of (4, 4) enters. From here on one mover plus the unit
  // already there is too many for the road, so the price falls back to the village's 2.
  MapUnit& friendly = Place(4, 3, MakeUnit(TestMover::ColumnInfantry));
  EXPECT_EQ(groupCost(1), 2) << "a friendly unit holds the hex";
  EXPECT_EQ(groupCost(0), 4);
  game->RoadStackAllowance = 1;  // the move check allows one unit there
  EXPECT_EQ(groupCost(1), 4);
  // Any count of units in the destination is ignored with -1, which differs from 0, where one
  // friendly unit already blocks the road rate.
  game->RoadStackAllowance = -1;  // a path search asks no level rule
  EXPECT_EQ(groupCost(1), 4);
  game->RoadStackAllowance = 0;
  Place(4, 3, MakeUnit(TestMover::Leader));
  game->RoadStackAllowance = 1;
  EXPECT_EQ(groupCost(1), 4) << "leaders are not counted";

  ASSERT_EQ(Nations().NationSide(kEnemyNation), 1);
  // The unit standing in the hex changes sides in place by getting an item of the enemy nation, so
  // the stack itself stays as it was.
  friendly.item = &MakeItem(ItemKind::Unit, 500, kArmInfantry, 6, kEnemyNation);
  game->RoadStackAllowance = 0;
  EXPECT_EQ(groupCost(1), 4) << "into the enemy's hex";
  // The last argument decides whether an enemy's hex is let through; with false the unit there
  // counts against the road like a friendly one.
  EXPECT_FALSE(game->StepLevelRule(1, 4, 3, false)) << "unless the enemy flag is off";
  // Friend and enemy are judged from the phasing side, so switching it turns nation 4 into the
  // mover's own side and the allowance of 0 applies again.
  game->turnState.side = 1;
  EXPECT_EQ(groupCost(1), 2) << "the enemy's hex is the phasing side's own";
}

TEST_F(CountRoadStepsTest, RoadStepsNeedARoadABridgeOrAPathThroughWater) {
  // The arguments are source, destination, number of movers, their weight and the enemy flag.
  EXPECT_TRUE(game->IsRoadStep(4, 4, 4, 3, 1, 50, true));
  EXPECT_FALSE(game->IsRoadStep(4, 4, 5, 4, 1, 50, true)) << "off the road";
  EXPECT_FALSE(game->IsRoadStep(4, 4, 4, 2, 1, 50, true)) << "not adjacent";
  // The limit is inclusive: a weight equal to the bridge's value of 150 still crosses, 151 does
  // not.
  EXPECT_TRUE(game->IsRoadStep(11, 7, 12, 7, 1, 150, true)) << "the bridge";
  EXPECT_FALSE(game->IsRoadStep(11, 7, 12, 7, 1, 151, true)) << "too heavy for it";
  EXPECT_TRUE(game->IsRoadStep(9, 10, 8, 10, 1, 150, true)) << "the path ford";
  const MapUnit guns = MakeUnit(TestMover::Artillery);
  const MapUnit foot = MakeUnit(TestMover::ColumnInfantry);
  Place(11, 7, guns);
  Place(11, 7, foot);
  // Positions follow the order of placing, so 1 is the battery and 2 the infantry. One unit too
  // heavy is enough to refuse the selection, wherever it is listed.
  const std::array<int, 1> footOnly{2};
  const std::array<int, 2> both{2, 1};
  game->bridges[12][7].value = 100;
  EXPECT_TRUE(game->BridgeCarriesSelection(11, 7, 12, 7, footOnly));
  EXPECT_FALSE(game->BridgeCarriesSelection(11, 7, 12, 7, both)) << "the guns weigh 150";
}

TEST_F(CountStepCostsTest, ChargingCavalryLeavesTheRoad) {
  MapUnit cavalry = MakeUnit(TestMover::Cavalry);
  EXPECT_EQ(Step(cavalry, 4, 4, kUp), 1) << "the road";
  // The charge bit is added to the state, so the horseman stays mounted and the difference from 1
  // to 3 comes from leaving the road.
  cavalry.state |= kCharging;
  EXPECT_EQ(Step(cavalry, 4, 4, kUp), 3) << "the village";
}

TEST_F(CountStepCostsTest, BreastworksStakesAbatisAndTrenchesAddTheirCosts) {
  Table().breastworks.movement = 2;
  // Whole tenths are cut off, so 15 / 10 adds 1 and not 2.
  Table().archerStakes.movement = 15;  // tenths: adds 1
  Table().fortification.abatisMovement = 4;
  Table().fortification.trenchMovement = 3;
  const StepCase clear{"into Clear", 0, 3, kDownRight, {}};
  game->breastworks[1][4].Add(kUpLeft);  // the destination's side toward the source
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, clear), 1 + 2);
  // Stakes are found on the source's side toward the destination, while the breastworks above sit
  // on the destination's side. The works stay in place, so each expectation extends the one
  // before.
  game->archerStakes[0][3].Add(kDownRight);
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, clear), 1 + 2 + 1);
  game->hexFlags[1][4] = kTrenchFlag;
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, clear), 1 + 2 + 1 + 3);
  // With both bits set the abatis price of 4 replaces the trench price of 3; they are not added up
  // to 7.
  game->hexFlags[1][4] = kAbatisOrTrench;  // only the abatis counts
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, clear), 1 + 2 + 1 + 4);
}

TEST_F(CountStepCostsTest, FootColumnsClimbTheRubbleOfABrokenTowerAsRough) {
  const StepCase clear{"into Clear", 0, 3, kDownRight, {}};
  // The tower lies on the destination's side toward the source and has a value of 50, so it
  // stands.
  game->towersA[1][4] = FortStructure{DirectionSet(kUpLeft.Value()), DirectionSet(), 50};
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, clear), 1) << "a standing tower";
  // A value of 0 means broken. The foot column then pays 3, its price for Rough, in place of 1 for
  // Clear.
  game->towersA[1][4].value = 0;
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, clear), 3);
  EXPECT_EQ(Cost(TestMover::LineInfantry, clear), 2) << "the other classes see the ground";
  EXPECT_EQ(Cost(TestMover::Cavalry, clear), 1);
}

TEST_F(CountStepCostsTest, LineUnitsPayTheRearMoveOutsideTheirFront) {
  Table().movement.rearMove = 3;
  MapUnit line = MakeUnit(TestMover::LineInfantry);
  // A unit facing Up has two sides in front, Up and UpRight; a step over either goes without the
  // surcharge.
  line.facing = DirectionSet(kUp.Value());
  EXPECT_EQ(Step(line, 0, 4, kUp), 2);
  EXPECT_EQ(Step(line, 0, 4, kUpRight), 2);  // the front's other side
  EXPECT_EQ(Step(line, 0, 3, kDownRight), 2 + 3);
  // Dismounted cavalry is priced like line infantry here, 2 into Clear, and pays the rear move as
  // well.
  MapUnit dismounted = MakeUnit(TestMover::DismountedCavalry);
  EXPECT_EQ(Step(dismounted, 0, 3, kDown), 2 + 3);
  EXPECT_EQ(Step(line, 2, 14, kUpRight), 0) << "no rear move onto an impassable step";
}

TEST_F(CountStepCostsTest, UnitKindsChooseTheirClass) {
  const StepCase marsh{"into Marsh", 18, 5, kDown, {}};
  const StepCase forest{"into Forest", 1, 3, kUpLeft, {}};
  // The prices are borrowed: 5 into Forest is the cavalry cost, and 5 into Marsh is the foot
  // column's, taken because cavalry has 0 there.
  EXPECT_EQ(Cost(TestMover::Leader, forest), 5) << "a leader rides";
  EXPECT_EQ(Cost(TestMover::Leader, marsh), 5) << "and walks where horses cannot go";
  MapUnit moving = MakeUnit(TestMover::ColumnInfantry);
  moving.state2 |= kMoving;
  // The moving bit triples the step, 3 * 3 = 9.
  EXPECT_EQ(Step(moving, 1, 3, kUpLeft), 3 * 3);
  MapUnit unlimbered = MakeUnit(TestMover::Artillery);
  // Without its state bits the battery is unlimbered and cannot step even into Clear.
  unlimbered.state = 0;
  EXPECT_EQ(Step(unlimbered, 0, 3, kDownRight), 0);
  MapUnit ship;
  ship.item = &MakeItem(ItemKind::Ship, 2, kNoArm, 10);
  // This is the Blocked hex that no land class can enter; a ship pays a flat 1 without regard to
  // the ground.
  EXPECT_EQ(Step(ship, 18, 2, kUp), 1);
  MapUnit organisation;
  organisation.item = &MakeItem(ItemKind::Level3, 0, kNoArm, 0);
  EXPECT_EQ(Step(organisation, 0, 3, kDownRight), 0);
}

TEST_F(CountStepCostsTest, CavalryPastItsChargeAllowanceGoesOnOnlyOverOpenGround) {
  MapUnit charging = MakeUnit(TestMover::Cavalry);
  charging.state |= kCharging;
  // One point above the allowance of 12, which switches to the flat price of 1 over open ground.
  // The same uphill step costs cavalry 5 otherwise.
  charging.movementUsed = 13;  // allowance 12
  EXPECT_EQ(Step(charging, 0, 3, kDownRight), 1);   // Clear
  EXPECT_EQ(Step(charging, 6, 0, kDownRight), 1);   // Field
  EXPECT_EQ(Step(charging, 1, 3, kUpLeft), 0);      // Forest
  EXPECT_EQ(Step(charging, 0, 10, kDownRight), 1);  // Clear uphill: still 1
  EXPECT_EQ(Step(charging, 2, 14, kUpRight), 0);    // Water stays closed
  // Exactly 12 used is not yet past the allowance, so the ordinary Forest price returns.
  charging.movementUsed = 12;
  EXPECT_EQ(Step(charging, 1, 3, kUpLeft), 5) << "within the allowance";
  charging.movementUsed = 13;
  // The charging bit is still set, but a charge marked as done no longer gets the special pricing.
  charging.state |= kCharged;
  EXPECT_EQ(Step(charging, 1, 3, kUpLeft), 5) << "a finished charge";
}

TEST_F(CountStepCostsTest, BoatsPayHalfTheirAllowanceOnOpenWater) {
  MapUnit embarked = MakeUnit(TestMover::ColumnInfantry);
  embarked.state |= kEmbarked;
  ASSERT_TRUE(Count::IsShipOrEmbarked(embarked));
  // Half of the infantry's allowance, 6 / 2 = 3, where the same unit on foot would get 0.
  EXPECT_EQ(Step(embarked, 2, 14, kUpRight), 3);
  game->groundState = kFrozenGround;
  EXPECT_EQ(Step(embarked, 2, 14, kUpRight), 1) << "frozen: walked as Field";
}

// Weather percentages against costs, and the floor that keeps a passable step passable.
TEST_F(CountStepCostsTest, WeatherScalesEveryCostAndNeverClosesAStep) {
  struct Case {
    int percent;
    int cost;
    int scaled;
  };
  // The product is cut to a whole number: 3 at 150% is 4.5 and gives 4. Above 100% a cost still
  // rises by at least 1, so 5 at 101% gives 6; below it a cost does not sink under 1, so 1 at 50%
  // stays 1. A cost of 0 stays 0 and the step stays closed.
  const Case cases[] = {{100, 1, 1}, {100, 7, 7}, {150, 1, 2}, {150, 3, 4}, {150, 4, 6}, {150, 0, 0},
                        {200, 3, 6}, {101, 5, 6}, {50, 1, 1}, {50, 4, 2}, {50, 5, 2}, {50, 0, 0}, {10, 3, 1}};
  for (const Case& c : cases) {
    WeatherPeriod weather;
    weather.moveCost = c.percent;
    // The table is replaced by a single period on each pass, and the period number 1 selects it.
    Table().weather = {weather};
    game->weatherPeriod = 1;
    EXPECT_EQ(game->ScaleByWeather(c.cost), c.scaled) << c.cost << " at " << c.percent << "%";
  }
  // The last row leaves 10% in force, so this step is scaled from 1 to 0.1 and held at the floor.
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, kUnfrozenSteps[0]), 1) << "at 10% a Clear step still costs 1";
}

TEST_F(CountStepCostsTest, TheCheapestEntryIsTheTerrainOrARoadRate) {
  // Changing only this class is enough to move the results below, so entry 1 is the one
  // HexMinMoveCost reads.
  Table().movementCosts[1].hexside[static_cast<int>(HexsideFeature::Road)] = 1;
  Table().movementCosts[1].terrain[static_cast<int>(TerrainType::Forest)] = 3;
  EXPECT_EQ(game->HexMinMoveCost(1, 3), 1);   // Clear
  EXPECT_EQ(game->HexMinMoveCost(0, 2), 3);   // Forest without a road
  EXPECT_EQ(game->HexMinMoveCost(3, 14), 0);  // Water
  // Raising the village to 4 puts it above the road's 1, so the answer can only come from the
  // road.
  Table().movementCosts[1].terrain[static_cast<int>(TerrainType::Village)] = 4;
  EXPECT_EQ(game->HexMinMoveCost(4, 3), 1) << "the Ashby road leaves the village";
  game->groundState = kFrozenGround;
  EXPECT_EQ(game->HexMinMoveCost(3, 14), 0) << "frozen water is not priced as Field here";
}

TEST_F(CountStepCostsTest, ModeChangesCostByArmAndFormation) {
  Table().aboutFace = {4, 6, 8};
  Table().changeFacing = {1, 2, 3};
  MapUnit line = MakeUnit(TestMover::LineInfantry);      // allowance 6
  MapUnit cavalry = MakeUnit(TestMover::Cavalry);        // 12, mounted
  MapUnit artillery = MakeUnit(TestMover::Artillery);    // 8
  MapUnit leader = MakeUnit(TestMover::Leader);
  MapUnit ship;
  // The allowance of 10 gives 10 / 3 = 3 for the ship's facing change below, while its about-face
  // is a flat 1.
  ship.item = &MakeItem(ItemKind::Ship, 2, kNoArm, 10);
  EXPECT_EQ(game->AboutFaceCost(line), 4);
  EXPECT_EQ(game->AboutFaceCost(cavalry), 6);
  EXPECT_EQ(game->AboutFaceCost(artillery), 8);
  EXPECT_EQ(game->AboutFaceCost(ship), 1);
  EXPECT_EQ(game->AboutFaceCost(leader), 0);
  EXPECT_EQ(game->FacingChangeCost(cavalry), 2);
  EXPECT_EQ(game->FacingChangeCost(ship), 3);
  EXPECT_EQ(game->ModeChangeCost(line), 3);
  EXPECT_EQ(game->MarchChangeCost(cavalry), 4);
  EXPECT_EQ(game->ExtendedLineChangeCost(line), 6);
  line.state |= kExtendedLine;
  EXPECT_EQ(game->ExtendedLineChangeCost(line), 3);
  EXPECT_EQ(game->FormationChangeCost(cavalry), 3) << "mounted: half the item's allowance, halved";
  // Clearing the state dismounts the cavalry; the charge is then 12 / 2 = 6 without the second
  // halving.
  cavalry.state = 0;
  EXPECT_EQ(game->FormationChangeCost(cavalry), 6);
  // The assignment also drops the extended line bit set above, so block is the only formation
  // left.
  line.state = kBlock;
  EXPECT_EQ(game->BaseMovement(line), 6) << "block: the item's allowance, not the halved one";
  EXPECT_EQ(game->FormationChangeCost(artillery), 4);
}

}  // namespace
