#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/HexsideFeature.h"
#include "kvb/src/Units/state/FortStructure.h"
#include "kvb/src/Units/state/HexBridge.h"
#include "kvb/src/Units/state/HexWorks.h"
#include "kvb/src/Units/state/Objective.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/rules/MinPath.h"
#include "kvb/src/rules/path/PathSolver.h"
#include "tests/kvb/src/rules/MinPathFixture.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DemoGame.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitleScope.h"

namespace {

constexpr int kSolver = 1;
constexpr int kWalk = 0;
constexpr int kFormedFoot = static_cast<int>(PathMoverClass::FormedFoot);
constexpr int kCavalry = static_cast<int>(PathMoverClass::MountedCavalry);
constexpr int kMarchColumn = static_cast<int>(PathMoverClass::MarchColumnFoot);
constexpr int kColumn = static_cast<int>(PathMoverClass::ColumnFoot);
constexpr int kPlain = static_cast<int>(PathQueryMode::QueryPlain);

// Consecutive hexes of the path are neighbours.
void ExpectConnected(const std::vector<HexCoor>& hexes) {
  for (std::size_t i = 1; i < hexes.size(); ++i) {
    EXPECT_EQ(HexDistance(hexes[i - 1].x, hexes[i - 1].y, hexes[i].x, hexes[i].y), 1) << i;
  }
}

TEST_F(MinPathTest, OriginEqualToTargetIsAPathOfNoStepsHoldingTheTarget) {
  builder.Unit(oob::kSpearmen, {4, 4});
  Build();
  LinkedList<HexCoor> path;
  for (const int method : {kSolver, kWalk}) {
    int cost = 0;
    EXPECT_EQ(game->FindPath(4, 4, 4, 4, path, cost, method, kFormedFoot, kPlain, 0, 0), 0) << method;
    EXPECT_EQ(Hexes(path), std::vector<HexCoor>{HexCoor(4, 4)}) << method;
  }
  const int positions[] = {1};
  EXPECT_EQ(game->FindMovePath(4, 4, 4, 4, positions, 1, path, true, 0), 0);
  EXPECT_EQ(Hexes(path), std::vector<HexCoor>{HexCoor(4, 4)});
  EXPECT_EQ(game->FindChargePath(4, 4, 4, 4, positions, 1, path), -1);
}

TEST_F(MinPathTest, SolverAndWalkFindTheStraightPathAtItsCost) {
  Build();
  for (const int method : {kSolver, kWalk}) {
    LinkedList<HexCoor> path;
    int cost = 0;
    EXPECT_EQ(game->FindPath(2, 1, 2, 6, path, cost, method, kFormedFoot, kPlain, 0, 0), 5) << method;
    EXPECT_EQ(cost, 10) << method;
    const std::vector<HexCoor> hexes = Hexes(path);
    ASSERT_EQ(hexes.size(), 6u);
    EXPECT_EQ(hexes.front(), HexCoor(2, 1));
    EXPECT_EQ(hexes.back(), HexCoor(2, 6));
    ExpectConnected(hexes);
  }
}

// The solver's estimates within a search (least step cost taken once, distance from the
// map's table) are the ones the query's rules give at the moment of asking, also when one
// query's least step cost follows another's: every rate of the table is at least 2, while
// the class-passable mode prices every step at 1.
class EstimateCheckingGame : public PathQueryGame {
public:
  float EstimateCost(std::uint32_t a, std::uint32_t b) override {
    const float estimate = MinPath::EstimateCost(a, b);
    ++asked;
    if (estimate != Move::EstimateCost(a, b)) ++differing;
    return estimate;
  }

  int asked = 0;
  int differing = 0;
};

TEST_F(MinPathTest, EstimatesWithinASearchAreThoseOfTheQuerysRules) {
  builder.Parameters([](PdtTable& table) {
    for (TerrainValues& row : table.movementCosts) {
      for (int& cost : row.terrain) cost = cost == 0 ? 0 : std::max(cost, 2);
      for (int& rate : row.hexside) rate = rate == 0 ? 0 : std::max(rate, 2);
    }
  });
  builder.Terrain({5, 4}, TerrainType::Water);
  const std::unique_ptr<EstimateCheckingGame> checking = builder.Build<EstimateCheckingGame>();
  checking->turnState.date.hour = 12;
  constexpr int kClassPassable = static_cast<int>(PathQueryMode::QueryClassPassable);
  for (const auto& [moverClass, mode] : {std::pair{kFormedFoot, kPlain}, std::pair{kFormedFoot, kClassPassable},
                                         std::pair{kCavalry, kPlain}, std::pair{kMarchColumn, kClassPassable}}) {
    LinkedList<HexCoor> path;
    int cost = 0;
    EXPECT_GT(checking->FindPath(1, 1, 10, 8, path, cost, kSolver, moverClass, mode, 0, 0), 0) << moverClass;
  }
  EXPECT_GT(checking->asked, 0);
  EXPECT_EQ(checking->differing, 0);
}

// A target no step can reach: every query answers -1 with an empty path and leaves the
// cost as it was, the walks included (a walk that stops short is no path).
TEST_F(MinPathTest, AnUnreachableTargetIsNoPathForEveryQuery) {
  builder.Unit(oob::kSpearmen, {2, 5});
  Build();
  Enclose({8, 5});
  LinkedList<HexCoor> path;
  for (const int method : {kSolver, kWalk}) {
    int cost = 77;
    EXPECT_EQ(game->FindPath(2, 5, 8, 5, path, cost, method, kFormedFoot, kPlain, 0, 0), -1) << method;
    EXPECT_TRUE(path.IsEmpty()) << method;
    EXPECT_EQ(cost, 77) << method;
  }
  const int positions[] = {1};
  EXPECT_EQ(game->FindMovePath(2, 5, 8, 5, positions, 1, path, true, 0), -1);
  EXPECT_EQ(game->FindMovePathFallback(2, 5, 8, 5, positions, 1, path, true, 0), -1);
  EXPECT_FALSE(game->HasPathTo(2, 5, 8, 5, 0));
  EXPECT_TRUE(game->HasPathTo(2, 5, 8, 1, 0));
}

// The first walk runs into a wall of Blocked hexes with a gap at the top; the second walk
// may not enter a hex of the first, widens its distance and goes round.
TEST_F(MinPathTest, AWalkIntoADeadEndRetriesWithDetours) {
  for (int y = 2; y < 10; ++y) builder.Terrain({5, y}, TerrainType::Blocked);
  Build();
  LinkedList<HexCoor> path;
  int cost = 0;
  const int steps = game->FindPath(2, 6, 8, 6, path, cost, kWalk, kFormedFoot, kPlain, 0, 0);
  ASSERT_GT(steps, 0);
  const std::vector<HexCoor> hexes = Hexes(path);
  EXPECT_EQ(static_cast<int>(hexes.size()), steps + 1);
  EXPECT_EQ(hexes.front(), HexCoor(2, 6));
  EXPECT_EQ(hexes.back(), HexCoor(8, 6));
  ExpectConnected(hexes);
  EXPECT_EQ(cost, 2 * steps);
}

// A walk across open ground meets equal steps at every pass: the game's seed chooses
// among them, so a new game with the same seed walks the same way.
TEST_F(MinPathTest, TheGameSeedDecidesTheWalksTiesAndRepeatsThem) {
  const auto walkOfAGameSeeded = [this](int seed) {
    ReseedRandom(seed, Draw::General);
    const std::unique_ptr<PathQueryGame> seeded = builder.Build<PathQueryGame>();
    seeded->turnState.date.hour = 12;
    LinkedList<HexCoor> path;
    int cost = 0;
    EXPECT_GT(seeded->FindPath(1, 1, 9, 8, path, cost, kWalk, kFormedFoot, kPlain, 0, 0), 0);
    return Hexes(path);
  };
  std::vector<std::vector<HexCoor>> walks;
  for (int seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<HexCoor> walk = walkOfAGameSeeded(seed);
    EXPECT_EQ(walkOfAGameSeeded(seed), walk);
    walks.push_back(walk);
  }
  EXPECT_LT(std::count(walks.begin(), walks.end(), walks.front()), std::ssize(walks))
      << "the seed chooses among the equal steps";
}

TEST_F(MinPathTest, AWalkThatStopsShortOfItsTargetIsNoPath) {
  // Walls of Blocked hexes from edge to edge but for a gap that the detours, which may
  // widen their distance only ten times, cannot find in a hundred records.
  for (int y = 0; y < 10; ++y) builder.Terrain({5, y}, TerrainType::Blocked);
  Build();
  LinkedList<HexCoor> path;
  int cost = 5;
  EXPECT_EQ(game->FindPath(2, 6, 8, 6, path, cost, kWalk, kFormedFoot, kPlain, 0, 0), -1);
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_EQ(cost, 5);
}

// With the solver kept across queries, a query of another mover class must not be
// answered from the routes and step costs the first one left behind.
TEST_F(MinPathTest, KeptRoutesNeverAnswerAQueryOfAnotherMoverClassOrMode) {
  Build();
  game->resetBeforeSolve = false;
  LinkedList<HexCoor> path;
  int cost = 0;
  ASSERT_EQ(game->FindPath(1, 1, 1, 6, path, cost, kSolver, kFormedFoot, kPlain, 0, 0), 5);
  EXPECT_EQ(cost, 10);
  cost = 0;
  ASSERT_EQ(game->FindPath(1, 1, 1, 6, path, cost, kSolver, kCavalry, kPlain, 0, 0), 5);
  EXPECT_EQ(cost, 5) << "cavalry pays 1 a hex, not the infantry's cached 2";
  cost = 0;
  ASSERT_EQ(game->FindPath(1, 1, 1, 6, path, cost, kSolver, kCavalry,
                           static_cast<int>(PathQueryMode::QueryClassPassable), 0, 0),
            5);
  EXPECT_EQ(cost, 5);
  cost = 0;
  ASSERT_EQ(game->FindPath(1, 1, 1, 6, path, cost, kSolver, kFormedFoot, kPlain, 0, 0), 5);
  EXPECT_EQ(cost, 10);
  cost = 0;
  ASSERT_EQ(game->FindPath(1, 1, 1, 6, path, cost, kSolver, kFormedFoot, kPlain, 0, 0), 5);
  EXPECT_EQ(cost, 10);
  EXPECT_EQ(game->Solver().RouteCache()->HitCount(), 1) << "the same query again is answered from the cache";
}

// The game's one switch makes every time limit of its queries count nodes, on the solver it
// builds for the map read too: a limit of 1 millisecond is then the same 1000 nodes on any
// machine, and a budget too small for the way gives no path on every run.
TEST_F(MinPathTest, ANodeBudgetTakesThePlaceOfTheClockInEveryQuery) {
  builder.Unit(oob::kSpearmen, {1, 1});
  Build();
  const PathSolver* built = &game->Solver();
  LinkedList<HexCoor> path;
  int cost = 0;
  ASSERT_EQ(game->FindPath(1, 1, 1, 6, path, cost, kSolver, kFormedFoot, kPlain, 0, 1), 5);
  ASSERT_NE(&game->Solver(), built) << "the first query builds the solver for the map";
  EXPECT_EQ(game->Solver().NodeBudget(), kRepeatableNodesPerMs);

  game->SetPathNodeBudget(1);
  const int positions[] = {1};
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    cost = 0;
    EXPECT_EQ(game->FindPath(1, 1, 1, 6, path, cost, kSolver, kFormedFoot, kPlain, 0, 3), -1);
    EXPECT_EQ(game->Solver().ExpandedCount(), 3u);
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(game->FindMovePath(1, 1, 1, 6, positions, 1, path, true, 3), -1);
    EXPECT_EQ(game->Solver().ExpandedCount(), 3u);
  }
  EXPECT_EQ(game->FindPath(1, 1, 1, 6, path, cost, kSolver, kFormedFoot, kPlain, 0, 0), 5) << "no limit, no cut";
}

// With the solver kept across queries, routes found, and no-paths stored, under one
// weather, ground, clock or control must not answer once it changes.
struct KeptRouteCase {
  const char* name;
  std::function<void(GameBuilder&)> arrange;
  HexCoor from;
  HexCoor to;
  int moverClass;
  PathQueryMode mode;
  std::function<void(PathQueryGame&)> before;
  std::function<void(PathQueryGame&)> after;
  int stepsBefore;
  int costBefore;  // when there is a path
  int stepsAfter;
  int costAfter;
};

void PrintTo(const KeptRouteCase& row, std::ostream* out) { *out << row.name; }

class KeptRouteTest : public MinPathTest, public ::testing::WithParamInterface<KeptRouteCase> {
protected:
  void ExpectPath(int steps, int expectedCost, const char* when) {
    const KeptRouteCase& row = GetParam();
    LinkedList<HexCoor> path;
    int cost = 0;
    EXPECT_EQ(game->FindPath(row.from.x, row.from.y, row.to.x, row.to.y, path, cost, kSolver, row.moverClass,
                             static_cast<int>(row.mode), 0, 0),
              steps)
        << when;
    if (steps >= 0) {
      EXPECT_EQ(cost, expectedCost) << when;
    }
  }
};

TEST_P(KeptRouteTest, AChangeOfTheCostsIsNeverAnsweredFromTheKeptRoutes) {
  const KeptRouteCase& row = GetParam();
  row.arrange(builder);
  Build();
  game->resetBeforeSolve = false;
  row.before(*game);
  ExpectPath(row.stepsBefore, row.costBefore, "before");
  row.after(*game);
  ExpectPath(row.stepsAfter, row.costAfter, "after");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptRouteTest,
    ::testing::Values(
        // Mud doubles every step.
        KeptRouteCase{"Weather",
                      [](GameBuilder& builder) {
                        builder.Parameters([](PdtTable& table) {
                          WeatherPeriod mud;
                          mud.moveCost = 200;
                          table.weather.push_back(mud);
                        });
                      },
                      {1, 1}, {1, 5}, kCavalry, PathQueryMode::QueryPlain, [](PathQueryGame&) {},
                      [](PathQueryGame& game) { game.weatherPeriod = 1; }, 4, 4, 4, 8},
        // Frozen water is priced as Field (3).
        KeptRouteCase{"FrozenGround",
                      [](GameBuilder& builder) { builder.Terrain({1, 6}, TerrainType::Water); }, {1, 1}, {1, 6},
                      kCavalry, PathQueryMode::QueryPlain, [](PathQueryGame&) {},
                      [](PathQueryGame& game) { game.groundState = kFrozenGround; }, -1, 0, 5, 4 + 3},
        // Dusk falls at 18:30: formed foot may not pass at night, whatever hour the
        // clock shows.
        KeptRouteCase{"TimeOfDay",
                      [](GameBuilder& builder) {
                        builder.Parameters([](PdtTable& table) {
                          table.time.duskMinute = 30;
                          table.time.twilightHours = 0;
                        });
                      },
                      {1, 1}, {1, 5}, kFormedFoot, PathQueryMode::QueryClassPassable,
                      [](PathQueryGame& game) {
                        game.turnState.date.hour = 18;
                        game.turnState.date.minute = 0;
                      },
                      [](PathQueryGame& game) { game.turnState.date.minute = 40; }, 4, 4, -1, 0},
        // A player's own path may end in a friendly hex that its formation cannot
        // share; the computer's may not.
        KeptRouteCase{"Control",
                      [](GameBuilder& builder) { builder.Unit(oob::kSappers, {3, 4}, State(kTravel)); }, {3, 1},
                      {3, 4}, kFormedFoot, PathQueryMode::QueryMove, [](PathQueryGame&) {},
                      [](PathQueryGame& game) { game.controlMode = kCommandControl; }, 3, 6, -1, 0}),
    CaseLabelName());

// The plain queries keep the step costs they price from query to query. A change made in
// place between two of them, to the map, its works, bridges, forts, ladders or objectives
// or to where a siege tower stands, must be priced anew: the second query answers as the
// same query in a game that was changed before it ran any.
struct PlainStepChangeCase {
  const char* name;
  int moverClass;
  HexCoor to;
  std::function<void(GameBuilder&)> arrange;
  std::function<void(PathQueryGame&)> setUp;
  std::function<void(PathQueryGame&)> change;
};

void PrintTo(const PlainStepChangeCase& row, std::ostream* out) { *out << row.name; }

// The straight way down from the start: the hex before the one on the way, the one on the
// way, and a hex past it; and a hex well away from it.
constexpr HexCoor kPlainStart{1, 1};
constexpr HexCoor kBeforeIt{1, 2};
constexpr HexCoor kOnTheWay{1, 3};
constexpr HexCoor kPastIt{1, 5};
constexpr HexCoor kFarAway{9, 8};
constexpr int kStandingWall = 300;

void RaiseWall(PathQueryGame& game) {
  game.wallsA[kOnTheWay.x][kOnTheWay.y] =
      FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(HexDirection::Down.Value()), kStandingWall};
}

int NationOfSide(int side) {
  for (int nation = 0; nation < Nations().NationCount(); ++nation) {
    if (Nations().NationSide(nation) == side) return nation;
  }
  ADD_FAILURE() << "no nation of side " << side;
  return -1;
}

// A standing gate on the way, its objective held by the mover's side: the gate is open to it.
void RaiseGateHeldByTheMover(PathQueryGame& game) {
  game.gates[kOnTheWay.x][kOnTheWay.y] =
      FortStructure{DirectionSet(HexDirection::Up.Value()), DirectionSet(HexDirection::Down.Value()), kStandingWall};
  Objective& objective = game.objectives[kOnTheWay.x][kOnTheWay.y];
  objective.value = {10, 10};
  objective.holder = NationOfSide(0);
}

void WaterRowWithBridge(PathQueryGame& game) {
  for (int x = 0; x < game.grid.Width(); ++x) game.grid.Cell(x, kOnTheWay.y).terrain = TerrainType::Water;
  game.bridges[kOnTheWay.x][kOnTheWay.y] = HexBridge{DirectionSet(HexDirection::Down.Value()), 100};
}

class PlainStepChangeTest : public MinPathTest, public ::testing::WithParamInterface<PlainStepChangeCase> {
protected:
  // The steps and the cost of the case's plain query; steps -1 for no path.
  std::pair<int, int> Query(PathQueryGame& on) {
    const PlainStepChangeCase& row = GetParam();
    LinkedList<HexCoor> path;
    int cost = 0;
    const int steps = on.FindPath(kPlainStart.x, kPlainStart.y, row.to.x, row.to.y, path, cost, kSolver, row.moverClass,
                                  kPlain, 0, 0);
    return {steps, steps >= 0 ? cost : 0};
  }
};

TEST_P(PlainStepChangeTest, APlainQueryAfterAChangeInPlaceAnswersAsAFreshGame) {
  const PlainStepChangeCase& row = GetParam();
  row.arrange(builder);
  Build();
  row.setUp(*game);
  const std::pair<int, int> before = Query(*game);
  // Queries of other classes between them keep lists under other keys.
  LinkedList<HexCoor> path;
  int cost = 0;
  game->FindPath(kPlainStart.x, kPlainStart.y, row.to.x, row.to.y, path, cost, kSolver, kCavalry, kPlain, 0, 0);
  row.change(*game);
  const std::pair<int, int> after = Query(*game);

  std::unique_ptr<PathQueryGame> changedFirst = builder.Build<PathQueryGame>();
  changedFirst->turnState.date.hour = game->turnState.date.hour;
  row.setUp(*changedFirst);
  row.change(*changedFirst);
  const std::pair<int, int> fresh = Query(*changedFirst);
  EXPECT_NE(fresh, before) << "the change must change the answer";
  EXPECT_EQ(after, fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PlainStepChangeTest,
    ::testing::Values(
        PlainStepChangeCase{
            "Terrain", kCavalry, kPastIt, [](GameBuilder&) {}, [](PathQueryGame&) {},
            [](PathQueryGame& game) { game.grid.Cell(kOnTheWay.x, kOnTheWay.y).terrain = TerrainType::Marsh; }},
        PlainStepChangeCase{
            "Breastworks", kCavalry, kPastIt,
            [](GameBuilder& builder) { builder.Parameters([](PdtTable& table) { table.breastworks.movement = 4; }); },
            [](PathQueryGame&) {},
            [](PathQueryGame& game) { game.AddBreastworks(kOnTheWay.x, kOnTheWay.y, DirectionSet(0x3F)); }},
        PlainStepChangeCase{
            "ArcherStakes", kCavalry, kPastIt,
            [](GameBuilder& builder) { builder.Parameters([](PdtTable& table) { table.archerStakes.movement = 40; }); },
            [](PathQueryGame&) {},
            [](PathQueryGame& game) { game.AddArcherStakes(kOnTheWay.x, kOnTheWay.y, DirectionSet(0x3F)); }},
        PlainStepChangeCase{"Abatis", kCavalry, kPastIt,
                            [](GameBuilder& builder) {
                              builder.Parameters([](PdtTable& table) { table.fortification.abatisMovement = 4; });
                            },
                            [](PathQueryGame&) {},
                            [](PathQueryGame& game) { game.hexFlags[kOnTheWay.x][kOnTheWay.y] = kAbatisFlag; }},
        PlainStepChangeCase{"BridgeDestroyed", kCavalry, kPastIt, [](GameBuilder&) {}, WaterRowWithBridge,
                            [](PathQueryGame& game) { game.bridges[kOnTheWay.x][kOnTheWay.y].value = 0; }},
        PlainStepChangeCase{"WallBreached", kMarchColumn, kOnTheWay, [](GameBuilder&) {}, RaiseWall,
                            [](PathQueryGame& game) { game.wallsA[kOnTheWay.x][kOnTheWay.y].value = 0; }},
        PlainStepChangeCase{"LadderRaised", kMarchColumn, kOnTheWay, [](GameBuilder&) {}, RaiseWall,
                            [](PathQueryGame& game) {
                              game.SetLadder(kBeforeIt.x, kBeforeIt.y, DirectionSet(HexDirection::Down.Value()));
                            }},
        PlainStepChangeCase{
            "GateTaken", kMarchColumn, kOnTheWay, [](GameBuilder&) {}, RaiseGateHeldByTheMover,
            [](PathQueryGame& game) { game.objectives[kOnTheWay.x][kOnTheWay.y].holder = NationOfSide(1); }},
        PlainStepChangeCase{"SiegeTowerMoved", kMarchColumn, kOnTheWay,
                            [](GameBuilder& builder) { builder.Unit(oob::kSiegeTower, kFarAway); }, RaiseWall,
                            [](PathQueryGame& game) {
                              UnitStack& from = game.unitStacks[kFarAway.x][kFarAway.y];
                              game.unitStacks[kBeforeIt.x][kBeforeIt.y].Append(from.At(1)->value);
                              from.Clear();
                            }}),
    CaseLabelName());

// A game that counts the steps it prices.
class StepCountingGame : public PathQueryGame {
public:
  int StepCost(int fromX, int fromY, int toX, int toY) override {
    ++priced;
    return PathQueryGame::StepCost(fromX, fromY, toX, toY);
  }
  int priced = 0;
};

// A plain query, or the reachability test, asked again over a map that held still prices no
// step anew, though each query starts from an empty solver; after a change it does.
TEST_F(MinPathTest, PlainQueriesAskedAgainPriceNoStepUntilTheMapChanges) {
  std::unique_ptr<StepCountingGame> counting = builder.Build<StepCountingGame>();
  counting->turnState.date.hour = 12;
  const auto plainQuery = [&] {
    LinkedList<HexCoor> path;
    int cost = 0;
    EXPECT_EQ(counting->FindPath(kPlainStart.x, kPlainStart.y, kPastIt.x, kPastIt.y, path, cost, kSolver, kCavalry,
                                 kPlain, 0, 0),
              4);
  };
  const auto pricedBy = [&](const std::function<void()>& query) {
    const int before = counting->priced;
    query();
    return counting->priced - before;
  };
  const auto reachable = [&] {
    EXPECT_TRUE(counting->HasPathTo(kPlainStart.x, kPlainStart.y, kPastIt.x, kPastIt.y, 0));
  };
  EXPECT_GT(pricedBy(plainQuery), 0);
  EXPECT_EQ(pricedBy(plainQuery), 0);
  EXPECT_GT(pricedBy(reachable), 0);
  EXPECT_EQ(pricedBy(reachable), 0);
  counting->hexFlags[kFarAway.x][kFarAway.y] = kTrenchFlag;
  EXPECT_GT(pricedBy(plainQuery), 0);
}

// Every table of what stands on the map counts in the change count the kept plain step
// costs are checked against.
TEST_F(MinPathTest, ChangingAnyTableOfTheMapsFeaturesMovesTheirChangeCount) {
  Build();
  const FortStructure standing{DirectionSet(HexDirection::Up.Value()), DirectionSet(HexDirection::Down.Value()), 1};
  const DirectionSet up(HexDirection::Up.Value());
  const HexBridge bridge{up, 1};
  using Touch = std::pair<const char*, std::function<void(PathQueryGame&)>>;
  const std::vector<Touch> touches = {
      {"objectives", [](PathQueryGame& g) { g.objectives[1][1].holder = 0; }},
      {"breastworks", [&](PathQueryGame& g) { g.breastworks[1][1] = up; }},
      {"archer stakes", [&](PathQueryGame& g) { g.archerStakes[1][1] = up; }},
      {"ladders", [&](PathQueryGame& g) { g.ladders[1][1] = up; }},
      {"bridges", [&](PathQueryGame& g) { g.bridges[1][1] = bridge; }},
      {"walls A", [&](PathQueryGame& g) { g.wallsA[1][1] = standing; }},
      {"walls B", [&](PathQueryGame& g) { g.wallsB[1][1] = standing; }},
      {"gates", [&](PathQueryGame& g) { g.gates[1][1] = standing; }},
      {"towers A", [&](PathQueryGame& g) { g.towersA[1][1] = standing; }},
      {"towers B", [&](PathQueryGame& g) { g.towersB[1][1] = standing; }},
      {"field works", [](PathQueryGame& g) { g.hexFlags[1][1] = kTrenchFlag; }},
  };
  for (const auto& [name, touch] : touches) {
    const std::uint64_t before = game->MapFeatureChanges();
    touch(*game);
    EXPECT_GT(game->MapFeatureChanges(), before) << name;
  }
}

// A march column on a path road pays 1 a hex though the table's Pike rate, the nominal
// least step cost for the class, is 1 too; cavalry on the same road pays the Path rate
// of 1 under a least step cost of 2. The cap of the exact cost must not refuse it.
TEST_F(MinPathTest, ACapOfTheExactCostFindsAPathCheaperThanTheNominalLeastStepCost) {
  Build();
  std::vector<HexCoor> road{HexCoor(2, 1)};
  for (int i = 0; i < 6; ++i) road.push_back(Next(road.back(), HexDirection::Down));
  Road(road, static_cast<int>(HexsideFeature::Path));
  for (const int moverClass : {kCavalry, kMarchColumn}) {
    LinkedList<HexCoor> path;
    int cost = 6;
    EXPECT_EQ(game->FindPath(2, 1, 2, 7, path, cost, kSolver, moverClass, kPlain, 0, 0), 6) << moverClass;
    EXPECT_EQ(cost, 6) << moverClass;
    cost = 5;
    EXPECT_EQ(game->FindPath(2, 1, 2, 7, path, cost, kSolver, moverClass, kPlain, 0, 0), -1) << "a cap below it";
  }
}

// A column in travel formation, out of column of march, takes a road at its rate (1) only
// while the table's column-of-march switch is off; with it on it pays the ground's (3).
// Each search prices its steps by the switch as it stood when the search began, and a
// step priced after the search by the switch as it stands then.
TEST_F(MinPathTest, EachSearchAndEachStepAfterItReadTheColumnOfMarchSwitchAsItStands) {
  Build();
  std::vector<HexCoor> road{HexCoor(2, 1)};
  for (int i = 0; i < 5; ++i) road.push_back(Next(road.back(), HexDirection::Down));
  Road(road, static_cast<int>(HexsideFeature::Pike));
  int& threshold = game->GetPdtTable()->marchModifiers.infantryThreshold[oob::kFerrowen];
  const auto searchCost = [this] {
    LinkedList<HexCoor> path;
    int cost = 0;
    EXPECT_EQ(game->FindPath(2, 1, 2, 6, path, cost, kSolver, kColumn, kPlain, 0, 0), 5);
    return cost;
  };
  EXPECT_EQ(searchCost(), 5);
  EXPECT_EQ(game->StepCost(2, 1, 2, 2), 1);
  threshold = 300;
  EXPECT_EQ(searchCost(), 15);
  EXPECT_EQ(game->StepCost(2, 1, 2, 2), 3);
  threshold = 0;
  EXPECT_EQ(game->StepCost(2, 1, 2, 2), 1);
  EXPECT_EQ(searchCost(), 5);
}

TEST_F(MinPathTest, AMovePathCountsItsHexesOriginIncluded) {
  builder.Unit(oob::kSpearmen, {2, 2});
  Build();
  const int positions[] = {1};
  LinkedList<HexCoor> path;
  EXPECT_EQ(game->FindMovePath(2, 2, 2, 6, positions, 1, path, true, 0), 5);
  EXPECT_EQ(Hexes(path).front(), HexCoor(2, 2));
  EXPECT_EQ(Hexes(path).back(), HexCoor(2, 6));
  EXPECT_EQ(game->FindMovePathFallback(2, 2, 2, 6, positions, 1, path, true, 0), 5);
}

// A wall of Blocked hexes down column 6 parts the spearmen from the target; its one gap,
// (6, 5), is held by friendly cavalry, which the stacking tests keep the spearmen out of and
// the fallback, without them, lets them through. More Blocked hexes behind the gap can close
// a pocket or a field too wide to flood. The fallback runs, after the search fails, except
// where it cannot find a path; never after a search its node budget cut short. Kept or not,
// the first search's step costs give the fallback the answer it finds alone.
TEST_F(MinPathTest, AFailedMoveSearchFallsBackOnlyWhereTheFallbackMayFindAPath) {
  struct Case {
    const char* name;
    bool gap;
    bool pocket;  // the gap's far neighbours blocked
    int farWall;  // a second whole wall's column, or -1
    HexCoor target;
    int timeLimitMs;  // with one node a millisecond; 0: none
    bool fallsBack;
    bool fallbackFinds;
  };
  const Case cases[] = {
      {"whole wall", false, false, -1, {9, 5}, 0, false, false},
      {"whole wall, search cut short", false, false, -1, {9, 5}, 5, true, false},
      {"held gap", true, false, -1, {9, 5}, 0, true, true},
      {"held gap into a closed pocket", true, true, -1, {9, 5}, 0, false, false},
      {"held gap into a closed field too wide to flood", true, false, 14, {15, 5}, 0, true, false},
  };
  const HexCoor start(2, 5);
  const HexCoor gap(6, 5);
  builder.Map(16, 10).Unit(oob::kSpearmen, start).Unit(oob::kBorderHorse, gap);
  for (const Case& c : cases) {
    Build();
    const auto block = [this](HexCoor hex) { game->grid.Cell(hex.x, hex.y).terrain = TerrainType::Blocked; };
    for (int y = 0; y < game->grid.Height(); ++y) {
      if (!c.gap || y != gap.y) block({gap.x, y});
      if (c.farWall >= 0) block({c.farWall, y});
    }
    if (c.pocket) {
      block(Next(gap, HexDirection::UpRight));
      block(Next(gap, HexDirection::DownRight));
    }
    game->SetPathNodeBudget(1);
    const HexCoor to = c.target;
    const int positions[] = {1};
    LinkedList<HexCoor> alone;
    ASSERT_EQ(game->FindMovePath(start.x, start.y, to.x, to.y, positions, 1, alone, true, c.timeLimitMs), -1) << c.name;
    const int found =
        game->FindMovePathFallback(start.x, start.y, to.x, to.y, positions, 1, alone, true, c.timeLimitMs);
    EXPECT_EQ(found > 0, c.fallbackFinds) << c.name;
    bool fellBack = false;
    LinkedList<HexCoor> path;
    EXPECT_EQ(
        game->FindMovePathOrFallback(start.x, start.y, to.x, to.y, positions, 1, path, true, c.timeLimitMs, fellBack),
        found)
        << c.name;
    EXPECT_EQ(fellBack, c.fallsBack) << c.name;
    EXPECT_EQ(Hexes(path), Hexes(alone)) << c.name;
  }
}

// Spearmen in open order pay the terrain from Forest into Forest in the search and their
// allowance in the fallback, so the fallback prices those steps itself. Woods drawn at
// random on the spearmen's side of a wall whose one gap friendly cavalry holds: the
// fallback finds the same path with the first search's other step costs kept as alone.
TEST_F(MinPathTest, AFallbackOfOpenOrderFootPricesItsOwnStepsInTheWoods) {
  const HexCoor start(0, 5);
  const HexCoor gap(6, 5);
  const HexCoor target(9, 5);
  builder.Unit(oob::kSpearmen, start, State(0, kOpenOrder)).Unit(oob::kBorderHorse, gap);
  std::mt19937 draws(11);
  for (int layout = 0; layout < 8; ++layout) {
    Build();
    for (int x = 1; x < gap.x; ++x) {
      for (int y = 0; y < game->grid.Height(); ++y) {
        if (draws() % 2 == 0) game->grid.Cell(x, y).terrain = TerrainType::Forest;
      }
    }
    for (int y = 0; y < game->grid.Height(); ++y) {
      if (y != gap.y) game->grid.Cell(gap.x, y).terrain = TerrainType::Blocked;
    }
    const int positions[] = {1};
    LinkedList<HexCoor> alone;
    ASSERT_EQ(game->FindMovePath(start.x, start.y, target.x, target.y, positions, 1, alone, true, 0), -1) << layout;
    const int found = game->FindMovePathFallback(start.x, start.y, target.x, target.y, positions, 1, alone, true, 0);
    ASSERT_GT(found, 0) << layout;
    bool fellBack = false;
    LinkedList<HexCoor> path;
    EXPECT_EQ(game->FindMovePathOrFallback(start.x, start.y, target.x, target.y, positions, 1, path, true, 0, fellBack),
              found)
        << layout;
    EXPECT_EQ(Hexes(path), Hexes(alone)) << layout;
  }
}

// Cavalry facing Up charges over the hexsides it faces: Up and Up-Right.
TEST_F(MinPathTest, AChargeGoesOnlyThroughTheFacedHexsides) {
  builder.Unit(oob::kBorderHorse, {5, 6}).Unit(oob::kMilitia, {5, 4});
  Build();
  const int positions[] = {1};
  LinkedList<HexCoor> path;
  EXPECT_EQ(game->FindChargePath(5, 6, 5, 4, positions, 1, path), 3);
  EXPECT_EQ(Hexes(path), (std::vector<HexCoor>{{5, 6}, {5, 5}, {5, 4}}));
  EXPECT_EQ(game->FindChargePath(5, 6, 5, 8, positions, 1, path), -1) << "behind the charger";
  EXPECT_TRUE(path.IsEmpty());
}

// A game built without a read has no solver of its map's size yet: the first query makes
// one, and a map of another size gets a new one.
TEST_F(MinPathTest, QueriesUseASolverAndGridOfTheMapsSize) {
  builder.Map(40, 30);
  Build();
  LinkedList<HexCoor> path;
  int cost = 0;
  EXPECT_EQ(game->FindPath(1, 1, 38, 28, path, cost, kSolver, kCavalry, kPlain, 0, 0),
            HexDistance(1, 1, 38, 28));
  EXPECT_EQ(game->GridMark(39, 29), 0);
  game->grid.Init(8, 6);
  game->AllocateHexTables();
  EXPECT_EQ(game->FindPath(1, 1, 7, 5, path, cost, kWalk, kCavalry, kPlain, 0, 0), HexDistance(1, 1, 7, 5));
}

}  // namespace

namespace {

// Reading a scenario on another map rebuilds the solver and the area grid at its size.
TEST(MinPathReadTest, AScenarioOnALargerMapGetsASolverAndGridOfItsSize) {
  const TitleScope title;
  const std::string previousHome = GameHome();
  std::unique_ptr<Control> game = OpenDemoGame(FWN_GAME_HOME, "TarrowFord.scn");
  ASSERT_TRUE(game);
  ASSERT_EQ(game->grid.Width(), 20);
  LinkedList<HexCoor> path;
  int cost = 0;
  EXPECT_EQ(game->FindPath(1, 1, 3, 1, path, cost, kSolver, kCavalry, kPlain, 0, 0), 2);

  std::istringstream larger(ReadWholeFile(std::filesystem::path(FWN_GAME_HOME) / "Scenarios" / "Veldmark.scn"));
  CharString report;
  PhaseReportLists lists;
  ASSERT_TRUE(game->OpenScenario(larger, report, lists));
  ASSERT_EQ(game->grid.Width(), 60);
  const HexCoor farCorner(game->grid.Width() - 1, game->grid.Height() - 1);
  game->ClearGrid();
  EXPECT_EQ(game->GridMark(farCorner.x, farCorner.y), 0);
  LinkedList<HexCoor> hexes;
  game->CollectReachableHexes(farCorner.x, farCorner.y, 2, hexes);
  EXPECT_EQ(hexes.Head()->value, farCorner);
  EXPECT_TRUE(game->HasPathTo(farCorner.x - 3, farCorner.y - 3, farCorner.x - 1, farCorner.y - 3, 0));
  SetGameHome(previousHome);
}

}  // namespace

// A move search is refused at once when no neighbour may step into its target, and only
// then: here the one way in is the step out of the wagons' Forest, which no step may
// enter back, and the target's other neighbours are Blocked.
TEST_F(MinPathTest, AMoveSearchSeesAWayInThatHasNoWayBack) {
  builder.Terrain({4, 4}, TerrainType::Forest).Unit(oob::kWagons, {4, 4});
  Build();
  const HexCoor target = Next({4, 4}, HexDirection::Up);
  Enclose(target);
  game->grid.Cell(4, 4).terrain = TerrainType::Forest;  // enclosed with the rest
  const int positions[] = {1};
  LinkedList<HexCoor> path;
  EXPECT_EQ(game->FindMovePath(4, 4, target.x, target.y, positions, 1, path, true, 0), 2);
  EXPECT_EQ(Hexes(path), (std::vector<HexCoor>{{4, 4}, target}));
}
