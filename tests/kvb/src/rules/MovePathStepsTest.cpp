/*
 * Prices single steps and runs the path search over those prices. A test describes terrain and
 * units on the builder, calls Build, may then change walls, ladders, flags or ground in the
 * finished game, and asks for a step's cost, where 0 means the step is refused. The hex graph is
 * tested with a plain cost table; terrain, forts, enemy zones, stacking and disorder are tested
 * through path step queries, and one test lets the solver search with such a query.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/FortStructure.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/Move.h"
#include "kvb/src/rules/path/PathSolver.h"
#include "tests/kvb/src/rules/MoveFixture.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TitleScope.h"

namespace {

// StepCost answers 0 for a step that cannot be made, but a solver that adds up costs would take 0
// for a free step, so NeighborCosts hands out this value instead.
constexpr float kImpassableStep = std::numeric_limits<float>::max();

// A game whose step costs come from a table (the graph tests), or from a path step query
// of a mover the test describes, screened as a path query for a unit would be.
class PathGame : public SeeingGame {
public:
  // The mover wins over the table as soon as it is set. Its query is copied and only from and to
  // are replaced, so start and target keep naming the ends of the whole path. The query itself is
  // borrowed and must outlive the search.
  int StepCost(int fromX, int fromY, int toX, int toY) override {
    if (mover) {
      PathStepQuery step = *mover;
      step.from = HexCoor(fromX, fromY);
      step.to = HexCoor(toX, toY);
      return StackedStepCost(step);
    }
    const auto found = costs.find({fromX, fromY, toX, toY});
    return found == costs.end() ? 1 : found->second;
  }

  void SetCost(HexCoor from, HexCoor to, int cost) { costs[{from.x, from.y, to.x, to.y}] = cost; }

  std::map<std::array<int, 4>, int> costs;  // by from x, from y, to x, to y; 1 elsewhere
  const PathStepQuery* mover = nullptr;
};

// Terrain: Blocked, Clear, Water, Forest, Orchard, Marsh, Building, Chateau, Village, Rough,
// Field, Shallow. Hexsides: Path, Road, Pike, Fence, Stream, Creek, Hedge, Wall, Embank,
// High, Gate, Fort, Rail. Clear ground costs 3, a road 1: a road is always the cheaper way.
const TerrainValues kPathStepCosts{{0, 3, 0, 4, 4, 5, 4, 4, 4, 4, 3, 0}, {1, 1, 1, 1, 2, 2, 1, 2, 1, 0, 1, 2, 1}, 1};

class PathStepTest : public ::testing::Test {
protected:
  // The same costs go into each entry of the table, so an expected cost does not depend on which
  // entry a mover uses.
  PathStepTest() {
    builder.Parameters([](PdtTable& table) { table.movementCosts.fill(kPathStepCosts); });
  }

  // Noon keeps the night rules out unless a test sets another hour afterwards. What the builder is
  // told has to come before this call.
  void Build() {
    game = builder.Build<PathGame>();
    game->turnState.date.hour = 12;
  }

  HexCoor Next(HexCoor hex, HexDirection direction) const {
    HexCoor neighbor;
    EXPECT_TRUE(game->grid.Neighbor(direction, hex.x, hex.y, neighbor));
    return neighbor;
  }

  // Both hexes record the hexside between them, so the road is mirrored to the far hex; otherwise
  // it would be found from one side only.
  void Road(HexCoor from, HexCoor to) {
    const HexDirection direction(from.x, from.y, to.x, to.y);
    game->grid.Cell(from.x, from.y).SetFeature(direction, HexsideFeature::Road);
    game->grid.MirrorHexside(from.x, from.y, direction);
  }

  // A formed infantry unit of side 0 in column, moving alone.
  static PathStepQuery ColumnMover(HexCoor from, HexCoor to) {
    PathStepQuery query;
    query.from = from;
    query.to = to;
    query.start = from;
    query.target = to;
    query.mover.inTravelFormation = true;
    query.mover.zocRules = true;
    query.mover.stackingWeight = 540;
    query.mover.counterPoints = 1;
    query.mover.facing = HexDirection::Up;
    return query;
  }

  GameBuilder builder;
  std::unique_ptr<PathGame> game;
};

// A state is y * width + x: on a map 40 wide (3, 2) gives 2 * 40 + 3 = 83. The corner (0, 0) loses
// Up and both left-hand neighbours and keeps three; (0, 5) on the left edge loses only the two on
// the left and keeps four.
TEST_F(PathStepTest, StatesNumberHexesRowByRowAndListOnlyNeighboursOnTheMap) {
  builder.Map(40, 10);
  Build();
  struct Row {
    HexCoor hex;
    std::uint32_t state;
    std::size_t neighbours;
  };
  for (const Row& row : {Row{{3, 2}, 83, 6}, Row{{0, 0}, 0, 3}, Row{{39, 9}, 399, 3}, Row{{0, 5}, 200, 4}}) {
    EXPECT_EQ(game->StateOf(row.hex.x, row.hex.y), row.state);
    EXPECT_EQ(game->HexOf(row.state), row.hex);
    std::vector<micropather::NeighborCost> neighbours;
    game->NeighborCosts(row.state, neighbours);
    EXPECT_EQ(neighbours.size(), row.neighbours) << row.hex.x << "," << row.hex.y;
  }
}

// The list runs clockwise from Up and keeps its length: a step with cost 0 stays in it at the
// impassable price rather than being dropped. Steps without a cost of their own show the table's
// default of 1.
TEST_F(PathStepTest, NeighbourCostsComeInDirectionOrderWithAnImpassableStepAsTheLargestFloat) {
  Build();
  const HexCoor hex(3, 3);
  game->SetCost(hex, Next(hex, HexDirection::UpRight), 0);
  game->SetCost(hex, Next(hex, HexDirection::Down), 4);
  std::vector<micropather::NeighborCost> neighbours;
  game->NeighborCosts(game->StateOf(hex.x, hex.y), neighbours);
  const std::vector<std::pair<HexDirection, float>> expected{
      {HexDirection::Up, 1.0f},   {HexDirection::UpRight, kImpassableStep}, {HexDirection::DownRight, 1.0f},
      {HexDirection::Down, 4.0f}, {HexDirection::DownLeft, 1.0f},           {HexDirection::UpLeft, 1.0f}};
  ASSERT_EQ(neighbours.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const HexCoor neighbour = Next(hex, expected[i].first);
    EXPECT_EQ(neighbours[i].state, game->StateOf(neighbour.x, neighbour.y)) << i;
    EXPECT_EQ(neighbours[i].cost, expected[i].second) << i;
  }
}

// A* needs an estimate that does not exceed the real cost. (1, 6) lies five hexes straight below
// (1, 1), and five steps at the least cost of 1 give 5.
TEST_F(PathStepTest, TheEstimateIsTheHexDistanceTimesTheLeastStepCost) {
  Build();
  EXPECT_FLOAT_EQ(game->EstimateCost(game->StateOf(1, 1), game->StateOf(1, 6)), 5.0f);
  EXPECT_FLOAT_EQ(game->EstimateCost(game->StateOf(4, 4), game->StateOf(4, 4)), 0.0f);
}

// The qualified calls reach Move's own versions and skip any override. With each step refused the
// search has nowhere to go, and FindPath reports -1.
TEST_F(PathStepTest, WithoutPathQueriesEveryStepIsImpassableAndNoPathIsFound) {
  std::unique_ptr<Control> plain = builder.Build();
  EXPECT_EQ(plain->Move::StepCost(1, 1, 1, 2), 0);
  LinkedList<HexCoor> path;
  int cost = 0;
  EXPECT_EQ(plain->Move::FindPath(1, 1, 1, 5, path, cost, 0, 0, 0, 0, 0), -1);
}

// The solver over the game finds the road that bends away from the straight line, at the
// road's cost, for a column mover priced by the path step routines.
TEST_F(PathStepTest, AStarOverTheGameFollowsTheRoadAtTheRoadsCost) {
  Build();
  // Five steps down and four to the right in a zigzag make nine road steps at 1 each, so 9. The
  // direct way is only seven hexes long, but at 3 each over clear ground it would cost 21.
  std::vector<HexCoor> road{HexCoor(1, 1)};
  for (int i = 0; i < 5; ++i) road.push_back(Next(road.back(), HexDirection::Down));
  for (int i = 0; i < 4; ++i) road.push_back(Next(road.back(), i % 2 == 0 ? HexDirection::UpRight : HexDirection::DownRight));
  for (std::size_t i = 1; i < road.size(); ++i) Road(road[i - 1], road[i]);
  const PathStepQuery mover = ColumnMover(road.front(), road.back());
  game->mover = &mover;

  PathSolver solver(*game, static_cast<std::uint32_t>(game->grid.Width() * game->grid.Height()), 6, false);
  std::vector<std::uint32_t> states;
  float cost = 0;
  ASSERT_EQ(solver.Solve(game->StateOf(road.front().x, road.front().y), game->StateOf(road.back().x, road.back().y),
                         states, cost, 0),
            PathResult::PathSolved);
  std::vector<HexCoor> path;
  for (const std::uint32_t state : states) path.push_back(game->HexOf(state));
  EXPECT_EQ(path, road);
  EXPECT_FLOAT_EQ(cost, 9.0f);
}

struct PlainCostCase {
  const char* name;
  TerrainType destination;
  TerrainType source;
  ShipClass ship;
  // Becomes the mover's waterStepCost: at 0 a land unit cannot enter water, at 4 it enters for 4
  // points.
  int boatCost;
  int expected;
};

void PrintTo(const PlainCostCase& row, std::ostream* out) { *out << row.name; }

class PlainCostTest : public PathStepTest, public ::testing::WithParamInterface<PlainCostCase> {};

TEST_P(PlainCostTest, ShipsBoatsWaterAndBlockedHexes) {
  const PlainCostCase& row = GetParam();
  const HexCoor from(3, 3);
  const HexCoor to(3, 4);
  builder.Terrain(from, row.source).Terrain(to, row.destination);
  Build();
  PathStepQuery query = ColumnMover(from, to);
  query.mover.shipClass = row.ship;
  query.mover.waterStepCost = row.boatCost;
  EXPECT_EQ(game->PathStepCost(query), row.expected);
}

// Land steps take their cost from the terrain table. Ships do not: the table has 0 for Water and
// Shallow, yet a ship that may enter pays 1, and its draught decides about shallows.
INSTANTIATE_TEST_SUITE_P(
    Steps, PlainCostTest,
    ::testing::Values(
        PlainCostCase{"ClearToClear", TerrainType::Clear, TerrainType::Clear, ShipClass::Land, 0, 3},
        PlainCostCase{"BlockedDestination", TerrainType::Blocked, TerrainType::Clear, ShipClass::Land, 0, 0},
        PlainCostCase{"WaterWithoutBoats", TerrainType::Water, TerrainType::Clear, ShipClass::Land, 0, 0},
        PlainCostCase{"EmbarkedIntoWaterPaysHalfItsAllowance", TerrainType::Water, TerrainType::Clear,
                      ShipClass::Land, 4, 4},
        PlainCostCase{"DeepShipWaterToWater", TerrainType::Water, TerrainType::Water, ShipClass::NormalDraught, 0, 1},
        PlainCostCase{"DeepShipIntoShallows", TerrainType::Shallow, TerrainType::Water, ShipClass::NormalDraught, 0,
                      0},
        PlainCostCase{"ShallowShipIntoShallows", TerrainType::Shallow, TerrainType::Water,
                      ShipClass::ShallowDraught, 0, 1},
        PlainCostCase{"ShipOntoLand", TerrainType::Clear, TerrainType::Water, ShipClass::ShallowDraught, 0, 0}),
    CaseLabelName());

struct FortStepCase {
  const char* name;
  bool intoGate;  // else into the wall hex
  bool travel;
  bool mountedCavalry;
  bool ladder;  // a ladder stands from the source toward the wall
  int expected;
};

void PrintTo(const FortStepCase& row, std::ostream* out) { *out << row.name; }

// A wall at (3, 3) above (3, 4) and a gate at (6, 3) entered from (6, 4); the builder's
// title is a siege title, so the fort rules apply.
class FortStepTest : public PathStepTest, public ::testing::WithParamInterface<FortStepCase> {};

TEST_P(FortStepTest, FortHexesAreEnteredInColumnThroughGatesOrByLadder) {
  const FortStepCase& row = GetParam();
  Build();
  const HexCoor wall(3, 3), belowWall(3, 4), gate(6, 3), belowGate(6, 4);
  const DirectionSet up(HexDirection::Up.Value());
  game->wallsA[wall.x][wall.y] = FortStructure{up, DirectionSet(), 10};
  // The second direction set holds the side of the gate hex that faces (6, 4), where the mover
  // comes from. The wall's set is empty, which leaves no way in but a ladder.
  game->gates[gate.x][gate.y] =
      FortStructure{up, DirectionSet(HexDirection(gate.x, gate.y, belowGate.x, belowGate.y).Value()), 10};
  // A ladder is stored with the hex the mover leaves, not with the wall, and points the way of the
  // climb.
  if (row.ladder) game->ladders[belowWall.x][belowWall.y] = up;
  PathStepQuery query = row.intoGate ? ColumnMover(belowGate, gate) : ColumnMover(belowWall, wall);
  query.mover.inTravelFormation = row.travel;
  query.mover.hasMountedCavalry = row.mountedCavalry;
  EXPECT_EQ(game->PathStepCost(query), row.expected);
}

// Those who get in pay the 3 of clear ground, so neither gate nor ladder adds to the cost. Both
// ways need a column, and mounted cavalry is kept off the ladder even in column.
INSTANTIATE_TEST_SUITE_P(
    Steps, FortStepTest,
    ::testing::Values(FortStepCase{"ColumnThroughTheGate", true, true, false, false, 3},
                      FortStepCase{"LineIntoTheGate", true, false, false, false, 0},
                      FortStepCase{"ColumnAgainstTheWall", false, true, false, false, 0},
                      FortStepCase{"ColumnUpALadder", false, true, false, true, 3},
                      FortStepCase{"LineUpALadder", false, false, false, true, 0},
                      FortStepCase{"CavalryUpALadder", false, true, true, true, 0}),
    CaseLabelName());

// Water costs 0 in the table, so the step is refused until the ground freezes; then Field's 3
// applies. The ground state is read at each call and needs no new Build.
TEST_F(PathStepTest, FrozenWaterIsCrossedAsField) {
  builder.Terrain({3, 4}, TerrainType::Water);
  Build();
  const PathStepQuery query = ColumnMover({3, 3}, {3, 4});
  EXPECT_EQ(game->PathStepCost(query), 0);
  game->groundState = kFrozenGround;
  EXPECT_EQ(game->PathStepCost(query), 3);
}

TEST_F(PathStepTest, LeadersRideAndLineUnitsPayTheLineCosts) {
  Build();
  PathStepQuery leader = ColumnMover({3, 3}, {3, 4});
  leader.mover.nonLeaderCount = 0;
  EXPECT_EQ(game->PathStepCost(leader), 3);
  PathStepQuery line = ColumnMover({3, 3}, {3, 4});
  line.mover.inTravelFormation = false;
  // The mover faces Up but steps Down, so the line cost is asked for a step straight to the rear.
  EXPECT_EQ(game->PathStepCost(line), game->LineMoveCost(3, 3, HexDirection::Up, HexDirection::Down));
}

// The screens: each row sets one thing about the destination (3, 4) of a step from (3, 3).
TEST_F(PathStepTest, ScreensRefuseEnemyHexesZonesAndOverstackedOwnHexes) {
  builder.Unit(oob::kMilitia, {5, 5})      // an enemy that does not reach (3, 3) or (3, 4)
      .Unit(oob::kWagons, {3, 6})          // an enemy hex of wagons alone: overrunnable
      .Unit(oob::kSpearmen, {3, 4});       // an own hex
  Build();
  const PathStepQuery own = ColumnMover({3, 3}, {3, 4});
  EXPECT_EQ(game->StackedStepCost(own), 3) << "540 + 540 men fit in an own hex";

  PathStepQuery heavy = own;
  heavy.mover.stackingWeight = 1500;
  EXPECT_EQ(game->StackedStepCost(heavy), 0) << "1500 + 540 pass Max Stacking 2000";
  PathStepQuery counters = own;
  counters.mover.counterPoints = 8;
  EXPECT_EQ(game->StackedStepCost(counters), 0) << "counters over Max Counters";
  // These are the same 2040 men as in the refused query, and the destination was the path's target
  // there too. What lifts the limit is a mover without facing and zone rules.
  PathStepQuery atTarget = heavy;
  atTarget.mover.facing = HexDirection::None;
  atTarget.mover.zocRules = false;
  EXPECT_EQ(game->StackedStepCost(atTarget), 3) << "an organisation may end its path in a full hex";
  PathStepQuery otherNation = own;
  otherNation.mover.nation = game->orderOfBattle->FindByPath(oob::kMilitia)->Nation();
  EXPECT_EQ(game->StackedStepCost(otherNation), 0) << "nations do not mix";

  PathStepQuery intoEnemy = ColumnMover({4, 5}, {5, 5});
  EXPECT_EQ(game->StackedStepCost(intoEnemy), 0);
  PathStepQuery intoWagons = ColumnMover({3, 5}, {3, 6});
  EXPECT_EQ(game->StackedStepCost(intoWagons), 3) << "wagons alone are overrun";
}

// The militia at (5, 4) face down-left, so their zone covers (4, 4) and the hex above it, (4, 3).
// The two are neighbours, which makes the step between them one from zone to zone.
TEST_F(PathStepTest, AStepFromZoneToZoneIsRefusedUnlessZonesAreWeak) {
  builder.Unit(oob::kMilitia, {5, 4}, UnitSetup{HexDirection::DownLeft});
  Build();
  // Two neighbours of the militia, both in its front (its facing and the side clockwise of it).
  const HexCoor front = Next({5, 4}, HexDirection::DownLeft);
  const HexCoor besideFront = Next({5, 4}, HexDirection::UpLeft);
  // Both hexes have to lie in the zone, or the refusal below would say nothing about the rule.
  ASSERT_TRUE(game->IsInEnemyZoc(front.x, front.y, 0));
  ASSERT_TRUE(game->IsInEnemyZoc(besideFront.x, besideFront.y, 0));
  const PathStepQuery step = ColumnMover(front, besideFront);
  EXPECT_EQ(game->GuardedStepCost(step), 0);
  game->ruleFlags.Set(OptionalRule::WeakZoneOfControl);
  EXPECT_EQ(game->GuardedStepCost(step), 3);
}

struct DisorderCase {
  const char* name;
  int queryClass;
  int hexFlag;  // kAbatisFlag or kTrenchFlag in the destination; 0 none
  bool night;
  bool road;
  bool disorders;
};

void PrintTo(const DisorderCase& row, std::ostream* out) { *out << row.name; }

class ClassDisorderTest : public PathStepTest, public ::testing::WithParamInterface<DisorderCase> {};

TEST_P(ClassDisorderTest, WorksNightAndRoadsByQueryClass) {
  const DisorderCase& row = GetParam();
  Build();
  game->hexFlags[3][4] = row.hexFlag;
  if (row.night) game->turnState.date.hour = 1;
  EXPECT_EQ(game->StepDisordersClass(3, 3, 3, 4, row.queryClass, row.road), row.disorders);
}

// Class 2 is disordered at night, and by abatis even on a road. Class 0 keeps order at night, and
// a road spares it the abatis. Classes 3 and 7 keep order even where night and works come
// together.
INSTANTIATE_TEST_SUITE_P(
    Classes, ClassDisorderTest,
    ::testing::Values(DisorderCase{"OpenGroundByDay", 2, 0, false, false, false},
                      DisorderCase{"FormedAtNight", 2, 0, true, false, true},
                      DisorderCase{"ColumnAtNight", 0, 0, true, false, false},
                      DisorderCase{"AbatisOffRoad", 0, kAbatisFlag, false, false, true},
                      DisorderCase{"AbatisOnRoadSparesAColumn", 0, kAbatisFlag, false, true, false},
                      DisorderCase{"AbatisOnRoadStillDisordersTheFormed", 2, kAbatisFlag, false, true, true},
                      DisorderCase{"TrenchOffRoad", 4, kTrenchFlag, false, false, true},
                      DisorderCase{"ClassThreeNever", 3, kAbatisFlag, true, false, false},
                      DisorderCase{"ClassSevenNever", 7, kTrenchFlag, true, false, false}),
    CaseLabelName());

// The first refusal comes from the water, the last from abatis, which disorder class 0 away from a
// road. (3, 2) passes while it is empty, so the flag alone closes it.
TEST_F(PathStepTest, ACleanStepKeepsOutOfWaterAndDisorder) {
  builder.Terrain({3, 4}, TerrainType::Water);
  Build();
  EXPECT_FALSE(game->ClassCanEnter(3, 3, 3, 4, 0));
  EXPECT_TRUE(game->ClassCanEnter(3, 3, 3, 2, 0));
  game->hexFlags[3][2] = kAbatisFlag;
  EXPECT_FALSE(game->ClassCanEnter(3, 3, 3, 2, 0));
}

// Under the siege rules a formed mover on a wall may not step off it, even between two
// hexes without a fort; a column may; and a formed mover keeps out of a fort hex.
TEST_F(PathStepTest, TheFortRulesHoldAFormedMoverOnAWallWhereverItSteps) {
  const TitleScope title;  // puts the running variant back
  engineVariant = kSiegeEngineVariant;
  Build();
  const HexCoor from{4, 4};
  const HexCoor open = Next(from, HexDirection::Down);
  const HexCoor wall = Next(from, HexDirection::Up);
  game->wallsA[wall.x][wall.y] = FortStructure{DirectionSet(HexDirection::Up.Value()), {}, 10};
  struct Case {
    const char* what;
    HexCoor to;
    bool column;
    bool onWall;
    bool passes;
  };
  // The first row shows that the open hex itself is no obstacle, so the second is refused for the
  // wall under the mover. The third differs from the second in formation alone.
  for (const Case& row :
       {Case{"formed, open ground", open, false, false, true}, Case{"formed, on a wall", open, false, true, false},
        Case{"column, on a wall", open, true, true, true},
        Case{"formed, into a wall hex", wall, false, false, false}}) {
    PathStepQuery step = ColumnMover(from, row.to);
    step.mover.inTravelFormation = row.column;
    step.mover.onWall = row.onWall;
    EXPECT_EQ(game->PathStepCost(step) != 0, row.passes) << row.what;
  }
}

}  // namespace
