#include <array>

#include "kvb/src/Units/Count.h"
#include "tests/kvb/src/Units/CountTestSupport.h"

namespace {

constexpr HexDirection kUp = HexDirection::Up;
constexpr HexDirection kUpRight = HexDirection::UpRight;
constexpr HexDirection kDownRight = HexDirection::DownRight;
constexpr HexDirection kDown = HexDirection::Down;
constexpr HexDirection kDownLeft = HexDirection::DownLeft;
constexpr HexDirection kUpLeft = HexDirection::UpLeft;

constexpr std::array kClasses{TestMover::LineInfantry, TestMover::ColumnInfantry, TestMover::Cavalry,
                              TestMover::Artillery, TestMover::Wagon};

// One step on the sample map and its cost for line infantry (facing the step), column
// infantry, mounted cavalry, limbered artillery and a supply wagon.
struct StepCase {
  const char* what;
  int x;
  int y;
  HexDirection direction;
  std::array<int, 5> costs;
};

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

const StepCase kFrozenSteps[] = {
    {"into frozen Water, as Field", 2, 14, kUpRight, {2, 1, 1, 2, 2}},
    {"into frozen Shallow, as Field", 13, 8, kUp, {2, 1, 1, 2, 2}},
    {"over a frozen Creek, one level down", 3, 10, kUp, {5, 4, 0, 0, 0}},
    {"into Clear", 0, 3, kDownRight, {2, 1, 1, 1, 1}},
};

class CountStepCostsTest : public CountTest {
protected:
  int Cost(TestMover mover, const StepCase& step) {
    MapUnit unit = MakeUnit(mover);
    unit.facing = DirectionSet(step.direction.Value());
    return game->StepMoveCost(unit, step.x, step.y, step.direction, false);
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
  game->groundState = 2;
  for (const StepCase& step : kFrozenSteps) ExpectCosts(step);
}

TEST_F(CountStepCostsTest, BreastworksStakesAbatisAndTrenchesAddTheirCosts) {
  Table().breastworks.movement = 2;
  Table().archerStakes.movement = 15;  // tenths: adds 1
  Table().fortification.abatisMovement = 4;
  Table().fortification.trenchMovement = 3;
  const StepCase clear{"into Clear", 0, 3, kDownRight, {}};
  game->breastworks[1][4].Add(kUpLeft);  // the destination's side toward the source
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, clear), 1 + 2);
  game->archerStakes[0][3].Add(kDownRight);
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, clear), 1 + 2 + 1);
  game->hexFlags[1][4] = 2;
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, clear), 1 + 2 + 1 + 3);
  game->hexFlags[1][4] = 3;  // abatis and trench: only the abatis counts
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, clear), 1 + 2 + 1 + 4);
}

TEST_F(CountStepCostsTest, FootColumnsClimbTheRubbleOfABrokenTowerAsRough) {
  const StepCase clear{"into Clear", 0, 3, kDownRight, {}};
  game->towersA[1][4] = FortStructure{DirectionSet(kUpLeft.Value()), DirectionSet(), 50};
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, clear), 1) << "a standing tower";
  game->towersA[1][4].value = 0;
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, clear), 3);
  EXPECT_EQ(Cost(TestMover::LineInfantry, clear), 2) << "the other classes see the ground";
  EXPECT_EQ(Cost(TestMover::Cavalry, clear), 1);
}

TEST_F(CountStepCostsTest, LineUnitsPayTheRearMoveOutsideTheirFront) {
  Table().movement.rearMove = 3;
  MapUnit line = MakeUnit(TestMover::LineInfantry);
  line.facing = DirectionSet(kUp.Value());
  EXPECT_EQ(game->StepMoveCost(line, 0, 4, kUp, false), 2);
  EXPECT_EQ(game->StepMoveCost(line, 0, 4, kUpRight, false), 2);  // the front's other side
  EXPECT_EQ(game->StepMoveCost(line, 0, 3, kDownRight, false), 2 + 3);
  MapUnit dismounted = MakeUnit(TestMover::DismountedCavalry);
  EXPECT_EQ(game->StepMoveCost(dismounted, 0, 3, kDown, false), 2 + 3);
  EXPECT_EQ(game->StepMoveCost(line, 2, 14, kUpRight, false), 0) << "no rear move onto an impassable step";
}

TEST_F(CountStepCostsTest, UnitKindsChooseTheirClass) {
  const StepCase marsh{"into Marsh", 18, 5, kDown, {}};
  const StepCase forest{"into Forest", 1, 3, kUpLeft, {}};
  EXPECT_EQ(Cost(TestMover::Leader, forest), 5) << "a leader rides";
  EXPECT_EQ(Cost(TestMover::Leader, marsh), 5) << "and walks where horses cannot go";
  MapUnit moving = MakeUnit(TestMover::ColumnInfantry);
  moving.state2 |= kMoving;
  EXPECT_EQ(game->StepMoveCost(moving, 1, 3, kUpLeft, false), 3 * 3);
  MapUnit unlimbered = MakeUnit(TestMover::Artillery);
  unlimbered.state = 0;
  EXPECT_EQ(game->StepMoveCost(unlimbered, 0, 3, kDownRight, false), 0);
  MapUnit ship;
  ship.item = &MakeItem(ItemKind::Ship, 2, kNoArm, 10);
  EXPECT_EQ(game->StepMoveCost(ship, 18, 2, kUp, false), 1);
  MapUnit organisation;
  organisation.item = &MakeItem(ItemKind::Level3, 0, kNoArm, 0);
  EXPECT_EQ(game->StepMoveCost(organisation, 0, 3, kDownRight, false), 0);
}

TEST_F(CountStepCostsTest, CavalryPastItsChargeAllowanceGoesOnOnlyOverOpenGround) {
  MapUnit charging = MakeUnit(TestMover::Cavalry);
  charging.state |= kCharging;
  charging.movementUsed = 13;  // allowance 12
  EXPECT_EQ(game->StepMoveCost(charging, 0, 3, kDownRight, false), 1);   // Clear
  EXPECT_EQ(game->StepMoveCost(charging, 6, 0, kDownRight, false), 1);   // Field
  EXPECT_EQ(game->StepMoveCost(charging, 1, 3, kUpLeft, false), 0);      // Forest
  EXPECT_EQ(game->StepMoveCost(charging, 0, 10, kDownRight, false), 1);  // Clear uphill: still 1
  EXPECT_EQ(game->StepMoveCost(charging, 2, 14, kUpRight, false), 0);    // Water stays closed
  charging.movementUsed = 12;
  EXPECT_EQ(game->StepMoveCost(charging, 1, 3, kUpLeft, false), 5) << "within the allowance";
  charging.movementUsed = 13;
  charging.state |= kCharged;
  EXPECT_EQ(game->StepMoveCost(charging, 1, 3, kUpLeft, false), 5) << "a finished charge";
}

TEST_F(CountStepCostsTest, BoatsPayHalfTheirAllowanceOnOpenWater) {
  MapUnit embarked = MakeUnit(TestMover::ColumnInfantry);
  embarked.state |= kEmbarked;
  ASSERT_TRUE(Count::IsShipOrEmbarked(embarked));
  EXPECT_EQ(game->StepMoveCost(embarked, 2, 14, kUpRight, true), 3);
  game->groundState = 2;
  EXPECT_EQ(game->StepMoveCost(embarked, 2, 14, kUpRight, true), 1) << "frozen: walked as Field";
}

// Weather percentages against costs, and the floor that keeps a passable step passable.
TEST_F(CountStepCostsTest, WeatherScalesEveryCostAndNeverClosesAStep) {
  struct Case {
    int percent;
    int cost;
    int scaled;
  };
  const Case cases[] = {{100, 1, 1}, {100, 7, 7}, {150, 1, 2}, {150, 3, 4}, {150, 4, 6}, {150, 0, 0},
                        {200, 3, 6}, {101, 5, 6}, {50, 1, 1}, {50, 4, 2}, {50, 5, 2}, {50, 0, 0}, {10, 3, 1}};
  for (const Case& c : cases) {
    WeatherPeriod weather;
    weather.moveCost = c.percent;
    Table().weather = {weather};
    game->weatherPeriod = 1;
    EXPECT_EQ(game->ScaleByWeather(c.cost), c.scaled) << c.cost << " at " << c.percent << "%";
  }
  EXPECT_EQ(Cost(TestMover::ColumnInfantry, kUnfrozenSteps[0]), 1) << "at 10% a Clear step still costs 1";
}

TEST_F(CountStepCostsTest, TheCheapestEntryIsTheTerrainOrARoadRate) {
  Table().movementCosts[1].hexside[static_cast<int>(HexsideFeature::Road)] = 1;
  Table().movementCosts[1].terrain[static_cast<int>(TerrainType::Forest)] = 3;
  EXPECT_EQ(game->HexMinMoveCost(1, 3), 1);   // Clear
  EXPECT_EQ(game->HexMinMoveCost(0, 2), 3);   // Forest without a road
  EXPECT_EQ(game->HexMinMoveCost(3, 14), 0);  // Water
  Table().movementCosts[1].terrain[static_cast<int>(TerrainType::Village)] = 4;
  EXPECT_EQ(game->HexMinMoveCost(4, 3), 1) << "the Ashby road leaves the village";
  game->groundState = 2;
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
  cavalry.state = 0;
  EXPECT_EQ(game->FormationChangeCost(cavalry), 6);
  line.state = kBlock;
  EXPECT_EQ(game->BaseMovement(line), 6) << "block: the item's allowance, not the halved one";
  EXPECT_EQ(game->FormationChangeCost(artillery), 4);
}

}  // namespace
