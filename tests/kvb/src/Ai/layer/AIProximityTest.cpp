/*
 * Checks the distances from the enemy that the computer's turn measures before it plans.
 * PrepareComputerTurn fills two families from the units of the side not moving: grids that stop at
 * a fixed range, and move maps that run on and give kNoDistance where no enemy reaches. Both come
 * for all enemies and by kind of unit, and the tests place units, prepare and compare hex by hex.
 * The later tests cover the distance limits, reading another map into the same game, and the
 * percentage limits that depend on the current order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Ai/layer/AI.h"
#include "kvb/src/Ai/records/AiParameters.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

// Side 0 moves; the League's units are the enemies the maps measure.
class ProximityTest : public ::testing::Test {
protected:
  ProximityTest() { builder.Parameters(LandCostsOne); }

  // The side must be set before the preparation, because it decides whose units are the enemies.
  // Units and terrain have to be given to the builder before this call.
  std::unique_ptr<Control> Prepare() {
    auto game = builder.Build();
    game->turnState.side = 0;
    game->PrepareComputerTurn();
    return game;
  }

  GameBuilder builder;
};

// The map is wide enough to pass the range: at 29,6 the militia is 24 steps away, so the grids
// answer 20 and the move maps 24. The militia counts as foot and as formed, which leaves the
// cavalry and artillery grids at the range everywhere.
TEST_F(ProximityTest, OneEnemyFootHexGivesItsStepsUpToTheRange) {
  const HexCoor militia(5, 6);
  builder.Map(30, 26).Unit(oob::kMilitia, militia);
  const auto game = Prepare();
  for (int x = 0; x < 30; ++x) {
    for (int y = 0; y < 26; ++y) {
      const int steps = HexDistance(x, y, militia.x, militia.y);
      ASSERT_EQ(game->EnemyDistance(x, y), std::min(steps, 20)) << x << "," << y;
      ASSERT_EQ(game->EnemyFootDistance(x, y), std::min(steps, 20)) << x << "," << y;
      ASSERT_EQ(game->EnemyFormedDistance(x, y), std::min(steps, 20)) << x << "," << y;
      ASSERT_EQ(game->EnemyCavalryDistance(x, y), 20) << "no enemy cavalry";
      ASSERT_EQ(game->EnemyArtilleryDistance(x, y), 20) << "no enemy guns";
      ASSERT_EQ(game->EnemyMoveDistance(x, y), steps) << x << "," << y;
      ASSERT_EQ(game->EnemyFootMoveDistance(x, y), steps) << x << "," << y;
      ASSERT_EQ(game->EnemyCavalryMoveDistance(x, y), kNoDistance);
      ASSERT_EQ(game->NearestEnemyMoveDistance(x, y), steps);
    }
  }
  EXPECT_EQ(game->EnemyDistance(militia.x + 5, militia.y), 5);
}

// If side 0's own spearmen counted, the distance at 3,3 would be 0 and not 5. Preparing again for
// side 1 must replace the first measurement, or 8,3 would still answer 0 from the militia standing
// there.
TEST_F(ProximityTest, OwnUnitsAndTheOtherSidesTurnSeedNothing) {
  builder.Map(12, 10).Unit(oob::kSpearmen, {3, 3}).Unit(oob::kMilitia, {8, 3});
  auto game = Prepare();
  EXPECT_EQ(game->EnemyDistance(3, 3), 5) << "measured from the League's militia only";
  game->turnState.side = 1;
  game->PrepareComputerTurn();
  EXPECT_EQ(game->EnemyDistance(8, 3), 5) << "now from the Ferrowen spearmen";
}

TEST_F(ProximityTest, LargeScaleMapsDoubleTheRangeOutsideSieges) {
  builder.Map(50, 6).Unit(oob::kMilitia, {0, 2});
  auto game = builder.Build();
  // Set before the preparation, since the range is applied while the grids are filled. It becomes
  // 40, so 39 steps are still exact and 45 are cut to 40.
  game->scaleSwitch = 1;
  game->PrepareComputerTurn();
  EXPECT_EQ(game->EnemyDistance(39, 2), 39);
  EXPECT_EQ(game->EnemyDistance(45, 2), 40);
  EXPECT_EQ(game->EnemyCavalryDistance(45, 2), 40);
  EXPECT_EQ(game->AiBaseRange(), 10);
  EXPECT_EQ(game->AiDistanceLimit1(0), 20);
  EXPECT_EQ(game->AiDistanceLimit3(1), 30);
}

// The lower layers ask the distance limits through the game's virtual operations: each
// side answers its own parameter, scaled, and no side answers 0.
TEST_F(ProximityTest, TheDistanceLimitsAnswerTheLowerLayersSideBySide) {
  // Each parameter is given its own number as its value, and the next one, side 1's, twice that.
  // After doubling for the scale, side 0 must answer 2 times the number and side 1 4 times, so
  // mixed-up sides show.
  const auto game = builder.Build();
  game->scaleSwitch = 1;
  for (const AiParameter limit : {kAiDistanceLimit1, kAiDistanceLimit2, kAiDistanceLimit3}) {
    ASSERT_TRUE(game->parameters.Set(limit, limit));
    ASSERT_TRUE(game->parameters.Set(limit + 1, 2 * limit));
  }
  // Asking through the base class proves that the calls reach the game's overrides; the member
  // pointers below dispatch virtually as well.
  const Forces& asked = *game;
  const std::array<int (Forces::*)(int) const, 3> queries = {&Forces::AiDistanceLimit1, &Forces::AiDistanceLimit2,
                                                             &Forces::AiDistanceLimit3};
  const std::array<int, 3> limits = {kAiDistanceLimit1, kAiDistanceLimit2, kAiDistanceLimit3};
  for (std::size_t i = 0; i < queries.size(); ++i) {
    SCOPED_TRACE(limits[i]);
    EXPECT_EQ((asked.*queries[i])(0), 2 * limits[i]);
    EXPECT_EQ((asked.*queries[i])(1), 4 * limits[i]);
    EXPECT_EQ((asked.*queries[i])(-1), 0);
    EXPECT_EQ((asked.*queries[i])(2), 0);
  }
}

// Skirmishers still count as enemies, so the distance on their own hex is 0, while the foot and
// formed answers stay as if no enemy were there.
TEST_F(ProximityTest, SkirmishersSeedTheAllEnemiesMapsButNotTheFootOrFormedGrids) {
  builder.Map(12, 10).Unit(oob::kMilitia, {6, 5}, {.state = kSkirmish});
  const auto game = Prepare();
  EXPECT_EQ(game->EnemyDistance(6, 5), 0);
  EXPECT_EQ(game->EnemyMoveDistance(6, 5), 0);
  EXPECT_EQ(game->EnemyFootDistance(6, 5), 20);
  EXPECT_EQ(game->EnemyFormedDistance(6, 5), 20);
  EXPECT_EQ(game->EnemyFootMoveDistance(6, 5), kNoDistance);
}

// In travel state the crossbows count as cavalry, so 2,2 is a cavalry source and 9,7 a foot
// source. The nearest-enemy query takes in both kinds and finds 0 at the crossbows' hex.
TEST_F(ProximityTest, KindsOfEnemySeedTheirOwnGridsAndMaps) {
  // The crossbows ride mounted; the League has no guns in the builder's order of battle.
  builder.Map(12, 10).Unit(oob::kCrossbows, {2, 2}, {.state = kTravel}).Unit(oob::kMilitia, {9, 7});
  const auto game = Prepare();
  EXPECT_EQ(game->EnemyCavalryDistance(2, 2), 0);
  EXPECT_EQ(game->EnemyCavalryDistance(3, 2), 1);
  EXPECT_EQ(game->EnemyCavalryMoveDistance(9, 7), HexDistance(2, 2, 9, 7));
  EXPECT_EQ(game->EnemyFootDistance(9, 7), 0);
  EXPECT_EQ(game->NearestEnemyMoveDistance(2, 2), 0);
}

// The hexes lie just outside the 12 by 10 map. The move maps answer kNoDistance and the grid its
// full range, even at -1,-1 beside the militia's corner.
TEST_F(ProximityTest, HexesOffTheMapAreFarFromEverything) {
  builder.Map(12, 10).Unit(oob::kMilitia, {0, 0});
  const auto game = Prepare();
  for (const HexCoor hex : {HexCoor(-1, -1), HexCoor(12, 0), HexCoor(0, 10)}) {
    EXPECT_EQ(game->EnemyMoveDistance(hex.x, hex.y), kNoDistance);
    EXPECT_EQ(game->EnemyFootMoveDistance(hex.x, hex.y), kNoDistance);
    EXPECT_EQ(game->EnemyCavalryMoveDistance(hex.x, hex.y), kNoDistance);
    EXPECT_EQ(game->EnemyArtilleryMoveDistance(hex.x, hex.y), kNoDistance);
    EXPECT_EQ(game->EnemyDistance(hex.x, hex.y), 20);
  }
}

TEST_F(ProximityTest, ImpassableGroundCutsOffTheFootMapButNotThePlainSteps) {
  builder.Map(12, 10).Unit(oob::kMilitia, {2, 4});
  // Water fills column 6 from top to bottom, so there is no way round. The foot map cannot reach
  // 9,4, though it is 7 plain steps away, and still gives 3 at 5,4 on the near side.
  for (int y = 0; y < 10; ++y) builder.Terrain({6, y}, TerrainType::Water);
  const auto game = Prepare();
  EXPECT_EQ(game->EnemyFootMoveDistance(9, 4), kNoDistance);
  EXPECT_EQ(game->EnemyMoveDistance(9, 4), 7);
  EXPECT_EQ(game->EnemyFootMoveDistance(5, 4), 3);
}

// Fills the target hexes and distances for the small map first, so that anything carried over into
// the new map would be found.
TEST_F(ProximityTest, AReadSizesTheGridsForTheNewMapWithoutStaleAnswers) {
  builder.Map(12, 10).Unit(oob::kMilitia, {2, 4});
  const auto game = Prepare();
  game->targetHexGrid[3][3] = HexCoor(4, 4);
  ASSERT_EQ(game->EnemyMoveDistance(3, 4), 1);
  ASSERT_EQ(game->EnemyDistance(3, 4), 1);

  // A demo scenario on another map, read into the same game.
  const std::string home = GameHome();
  SetGameHome(FWN_GAME_HOME);
  std::istringstream in(ReadWholeFile(std::filesystem::path(FWN_GAME_HOME) / "Scenarios" / "TarrowFord.scn"));
  CharString report;
  PhaseReportLists lists;
  const bool opened = game->OpenScenario(in, report, lists);
  // Restored before the assertion, because a failed ASSERT leaves the test at once and the changed
  // game home would stay for the tests after it.
  SetGameHome(home);
  ASSERT_TRUE(opened) << game->readErrorText;
  const int width = game->grid.Width();
  const int height = game->grid.Height();
  // The size checks below prove something only if the new map differs in size from the old one.
  ASSERT_NE(std::make_pair(width, height), std::make_pair(12, 10));
  EXPECT_EQ(game->targetHexGrid.Width(), width);
  EXPECT_EQ(game->targetHexGrid.Height(), height);
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      ASSERT_EQ(game->AiTargetHex(x, y), HexCoor()) << x << "," << y;
      ASSERT_EQ(game->EnemyMoveDistance(x, y), kNoDistance) << x << "," << y << ": not measured on this map yet";
    }
  }
  EXPECT_EQ(game->AiTargetHex(width, 0), HexCoor()) << "off the map";
}

// The percentage limits follow the posture of the current order.
struct PostureCase {
  // When false, the game is left without a current order and the type has no effect.
  bool hasOrder;
  int type;
  int limit1;
  int limit2;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter.
void PrintTo(const PostureCase& row, std::ostream* out) {
  *out << (row.hasOrder ? "order type " + std::to_string(row.type) : std::string("no current order"));
}

class PostureTest : public ::testing::TestWithParam<PostureCase> {};

// An extreme attack raises the limits by half, 50 to 75 and 66 to 99. An extreme defence raises
// them by a quarter with the fraction dropped, so 62.5 becomes 62 and 82.5 becomes 82. Plain
// orders and no order leave them alone.
TEST_P(PostureTest, ExtremeOrdersRaiseThePercentageLimits) {
  const PostureCase& expected = GetParam();
  GameBuilder builder;
  const auto game = builder.Build();
  LinkedList<AiOrder> orders;
  AiOrder order;
  order.type = expected.type;
  orders.Append(order);
  if (expected.hasOrder) game->currentOrder = orders.Head();
  EXPECT_EQ(game->AiPercentLimit1(), expected.limit1);
  EXPECT_EQ(game->AiPercentLimit2(), expected.limit2);
  // The list of orders is destroyed before the game, so the game's pointer into it is cleared
  // first.
  game->currentOrder = nullptr;
}

// Half as much again on 90 would be 135, which is held at 100.
TEST(PostureLimitTest, AnExtremePostureStopsAtAHundredPercent) {
  GameBuilder builder;
  const auto game = builder.Build();
  ASSERT_TRUE(game->parameters.Set(kAiPercentLimit1, 90));
  EXPECT_EQ(game->AiPercentLimit1(), 90);
  LinkedList<AiOrder> orders;
  AiOrder order;
  order.type = kAiAttackExtreme;
  orders.Append(order);
  game->currentOrder = orders.Head();
  EXPECT_EQ(game->AiPercentLimit1(), 100);
  game->currentOrder = nullptr;
}

// The first row also shows the limits' starting values, 50 and 66, from which the raised ones
// follow.
INSTANTIATE_TEST_SUITE_P(Orders, PostureTest,
                         ::testing::Values(PostureCase{false, kAiNoOrder, 50, 66},
                                           PostureCase{true, kAiAttackExtreme, 75, 99},
                                           PostureCase{true, kAiDefendExtreme, 62, 82},
                                           PostureCase{true, kAiAttack, 50, 66},
                                           PostureCase{true, kAiDefend, 50, 66}),
                         CaseLabelName());

}  // namespace
