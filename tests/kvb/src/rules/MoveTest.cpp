/*
 * Checks how the game presents its map to micropather as a graph: how hexes are numbered as
 * states, which neighbours are listed, what a step is priced at and how the remaining distance is
 * estimated. The fixture sets up a bare 40 by 30 grid and places no units.
 */
#include "kvb/src/rules/Move.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "tests/support/TitleScope.h"

namespace {

class MoveGraphTest : public ::testing::Test {
protected:
  MoveGraphTest() {
    game.grid.Init(40, 30);
    game.AllocateHexTables();
  }

  TitleScope title;
  Control game;
};

TEST_F(MoveGraphTest, HexesAreStatesRowByRow) {
  // The map is 40 wide, so a state is y * 40 + x: 2 * 40 + 3 = 83.
  EXPECT_EQ(game.StateOf(3, 2), 83u);
  EXPECT_EQ(game.HexOf(83), HexCoor(3, 2));
  EXPECT_EQ(game.HexOf(game.StateOf(39, 29)), HexCoor(39, 29));
}

TEST_F(MoveGraphTest, NeighboursOnTheMapAreListedAndUnpricedStepsCannotBeTaken) {
  std::vector<micropather::NeighborCost> neighbors;
  game.NeighborCosts(game.StateOf(3, 2), neighbors);
  ASSERT_EQ(neighbors.size(), 6u);
  for (const micropather::NeighborCost& neighbor : neighbors) {
    const HexCoor hex = game.HexOf(neighbor.state);
    EXPECT_EQ(HexDistance(3, 2, hex.x, hex.y), 1);
    // The largest float marks a step as impassable to the solver, while the neighbour itself is
    // still listed.
    EXPECT_EQ(neighbor.cost, std::numeric_limits<float>::max());
  }

  neighbors.clear();
  game.NeighborCosts(game.StateOf(0, 0), neighbors);
  EXPECT_LT(neighbors.size(), 6u) << "off-map neighbours are left out";
}

TEST_F(MoveGraphTest, TheEstimateIsTheHexDistanceAtTheLeastStepCost) {
  EXPECT_EQ(game.EstimateCost(game.StateOf(3, 2), game.StateOf(9, 7)), static_cast<float>(HexDistance(3, 2, 9, 7)));
  EXPECT_EQ(game.EstimateCost(game.StateOf(5, 5), game.StateOf(5, 5)), 0.0f);
}

// The Move layer's own answers, which the path queries above it replace.
TEST_F(MoveGraphTest, WithoutPathQueriesThereIsNoPathAndNoRetreat) {
  LinkedList<HexCoor> path;
  int cost = 0;
  // The qualified call bypasses any override in Control and reaches Move's own version.
  EXPECT_EQ(game.Move::FindPath(1, 1, 4, 4, path, cost, 1, 7, 9, 0, 0), -1);
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_EQ(game.Move::StepCost(1, 1, 1, 2), 0);
  EXPECT_EQ(game.Move::MinimumStepCost(), 1);
  const int positions[] = {1};
  EXPECT_EQ(game.ChooseRetreatHex(1, 1, positions, 1, false, false, false), HexCoor());
  EXPECT_FALSE(game.HexPairTest(1, 1, 1, 2));
  EXPECT_FALSE(game.IsOpponentAutomaticWithFow(0));
}

}  // namespace
