/*
 * Checks how the computer side walks hexes and what it learns from them: the sequence of area and
 * map scans, the distance to the enemy, the seed of its tie-breaks and its sight under fog of war.
 * The sweeps call AreaScan directly with an area and an order number. The other tests build a
 * game, set its turn state or current order by hand, and read the results from the game. An unset
 * HexCoor means that a scan has no further hex, so the loops stop on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "common/addons/RandomTieBreaker.h"
#include "kvb/src/Ai/layer/AI.h"
#include "kvb/src/Ai/layer/AreaScan.h"
#include "kvb/src/Units/state/UnitState.h"
#include "tests/kvb/src/Ai/AiTestCosts.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GameBuilder.h"

namespace {

std::vector<HexCoor> Sweep(const HexArea& area, int order) {
  std::vector<HexCoor> hexes;
  // The size limit ends the loop when Next never returns the unset hex, as with an unknown order,
  // where it hands back the hex it was given.
  for (HexCoor hex = AreaScan::First(area, order); hex != HexCoor() && hexes.size() < 100;
       hex = AreaScan::Next(area, order, hex)) {
    hexes.push_back(hex);
  }
  return hexes;
}

struct SweepCase {
  int order;
  std::vector<HexCoor> hexes;
};

void PrintTo(const SweepCase& row, std::ostream* out) { *out << "scan order " << row.order; }

class AreaScanTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(AreaScanTest, VisitsTheWholeRectangleInTheOrdersSequence) {
  // Columns 3 to 5 and rows 7 to 8, both ends included: 3 x 2 = 6 hexes.
  const HexArea area{3, 5, 7, 8};
  EXPECT_EQ(Sweep(area, GetParam().order), GetParam().hexes);
}

// The order number reads as three bits: 1 runs the columns downward, 2 runs the rows downward, 4
// goes column by column instead of row by row. Order 6 = 4 + 2 therefore starts at (3, 8), takes
// (3, 7), then moves on to column 4.
INSTANTIATE_TEST_SUITE_P(
    Orders, AreaScanTest,
    ::testing::Values(SweepCase{0, {{3, 7}, {4, 7}, {5, 7}, {3, 8}, {4, 8}, {5, 8}}},
                      SweepCase{1, {{5, 7}, {4, 7}, {3, 7}, {5, 8}, {4, 8}, {3, 8}}},
                      SweepCase{2, {{3, 8}, {4, 8}, {5, 8}, {3, 7}, {4, 7}, {5, 7}}},
                      SweepCase{3, {{5, 8}, {4, 8}, {3, 8}, {5, 7}, {4, 7}, {3, 7}}},
                      SweepCase{4, {{3, 7}, {3, 8}, {4, 7}, {4, 8}, {5, 7}, {5, 8}}},
                      SweepCase{5, {{5, 7}, {5, 8}, {4, 7}, {4, 8}, {3, 7}, {3, 8}}},
                      SweepCase{6, {{3, 8}, {3, 7}, {4, 8}, {4, 7}, {5, 8}, {5, 7}}},
                      SweepCase{7, {{5, 8}, {5, 7}, {4, 8}, {4, 7}, {3, 8}, {3, 7}}}),
    CaseLabelName());

TEST(AreaScanLimitsTest, EmptyAreasAndUnknownOrdersSweepNothing) {
  EXPECT_EQ(AreaScan::First(HexArea{}, 0), HexCoor());
  EXPECT_EQ(AreaScan::First(HexArea{3, 5, 7, 8}, 8), HexCoor());
  EXPECT_EQ(AreaScan::Next(HexArea{3, 5, 7, 8}, -1, HexCoor(4, 7)), HexCoor(4, 7)) << "stays put";
  EXPECT_EQ(Sweep(HexArea{2, 2, 4, 4}, 3), std::vector<HexCoor>{HexCoor(2, 4)});
}

class AIScanTest : public ::testing::Test {
protected:
  AIScanTest() { builder.Parameters(LandCostsOne); }

  GameBuilder builder;
};

TEST_F(AIScanTest, ALeaderAtAHexTurnsTheScanUnlessItCarriesTheComputersMark) {
  const auto game = builder.Build();
  AiOrder order;
  order.direction = 2;
  EXPECT_EQ(game->ScanDirection(order), 2);
  order.leaderHex = HexCoor(4, 4);
  // Direction 2 becomes 6: rows still run downward, but the walk now goes column by column.
  EXPECT_EQ(game->ScanDirection(order), 6);
  // The leader's hex stays set, so the mark alone brings back 2.
  order.leader.state = kAiMark;
  EXPECT_EQ(game->ScanDirection(order), 2);
}

TEST_F(AIScanTest, TheAreaScanFollowsTheCurrentOrderAndEndsWithIt) {
  const auto game = builder.Build();
  game->turnState.phase = 2;
  game->StartAreaScan();
  EXPECT_EQ(game->scanHex, HexCoor());
  EXPECT_EQ(game->scanDirection, 1) << "no current order";

  LinkedList<AiOrder> orders;
  AiOrder order;
  order.area = HexArea{3, 4, 7, 7};
  order.direction = 1;
  orders.Append(order);
  game->currentOrder = orders.Head();
  game->StartAreaScan();
  std::vector<HexCoor> visited;
  for (; game->scanHex != HexCoor() && visited.size() < 10; game->NextAreaHex()) visited.push_back(game->scanHex);
  EXPECT_EQ(visited, (std::vector<HexCoor>{{4, 7}, {3, 7}}));
  // The order list is destroyed before the game, being declared after it, so the game must not
  // keep a pointer into it.
  game->currentOrder = nullptr;
}

TEST_F(AIScanTest, TheMapScanWalksRowByRow) {
  const auto game = builder.Map(2, 2).Build();
  std::vector<HexCoor> visited;
  for (game->StartMapScan(); game->scanHex != HexCoor() && visited.size() < 10; game->NextMapHex()) {
    visited.push_back(game->scanHex);
  }
  EXPECT_EQ(visited, (std::vector<HexCoor>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
}

TEST_F(AIScanTest, AreaDistancesCountTheOrdersFightingUnitsCapped) {
  // The Ferrowen company's spearmen 3 hexes from the militia, its archers 12 away.
  const auto game =
      builder.Map(20, 6).Unit(oob::kMilitia, {2, 2}).Unit(oob::kSpearmen, {5, 2}).Unit(oob::kArchers, {14, 2}).Build();
  game->turnState.side = 0;
  game->PrepareComputerTurn();
  AiOrder order;
  order.organization = game->unitStacks.At(5, 2).Head()->value.Organization();
  order.area = HexArea{5, 14, 2, 2};
  game->MeasureAreaEnemyDistances(order);
  EXPECT_EQ(game->areaNearestEnemy, 3);
  // The archers are 14 - 2 = 12 hexes away, which the cap cuts to 10.
  EXPECT_EQ(game->areaFarthestEnemy, 10) << "capped at the area distance parameter";

  game->MeasureAreaEnemyDistances(AiOrder());
  EXPECT_EQ(game->areaNearestEnemy, 2147483647) << "an empty area";
  // With nothing measured, nearest and farthest keep the extremes of int. The lowest is written as
  // a subtraction because 2147483648 does not fit an int.
  EXPECT_EQ(game->areaFarthestEnemy, -2147483647 - 1);
}

// Draws a run of the tie-breaks the game hands out for a decision.
std::vector<bool> TieBreaks(const AI& game) {
  RandomTieBreaker ties = game.DecisionTies();
  std::vector<bool> taken;
  for (int i = 0; i < 16; ++i) taken.push_back(ties.TakeTie());
  return taken;
}

TEST_F(AIScanTest, TheSameDecisionAtTheSameHexAndTimeDrawsTheSame) {
  const auto first = builder.Build();
  const auto second = builder.Build();
  for (Control* game : {first.get(), second.get()}) {
    game->turnState.date = GameDateTime(1450, 6, 14, 10, 20);
    game->scanHex = HexCoor(4, 7);
  }
  // The seed is the exclusive or of the scan hex, date and time, here 1471.
  EXPECT_EQ(first->DecisionSeed(), 4U ^ 7U ^ 1450U ^ 6U ^ 14U ^ 10U ^ 20U);
  EXPECT_EQ(TieBreaks(*first), TieBreaks(*second));
  // Column 5 instead of 4 flips the lowest bit, giving seed 1470.
  second->scanHex = HexCoor(5, 7);
  EXPECT_NE(TieBreaks(*first), TieBreaks(*second)) << "another hex, another decision";
}

TEST_F(AIScanTest, UnderFogOfWarTheComputerSeesOnlyWhatTheEnemysGridMarksSpotted) {
  const auto game = builder.Build();
  game->turnState.side = 1;
  EXPECT_TRUE(game->CanSeeHex(3, 3)) << "without fog of war";
  game->SetAutomaticWithFow(1, true);
  EXPECT_FALSE(game->CanSeeHex(3, 3));
  // The first index is the side: side 1 looks into the grid of its enemy, side 0.
  game->spotted[0][3][3] = 1;
  EXPECT_TRUE(game->CanSeeHex(3, 3));
  EXPECT_FALSE(game->CanSeeHex(-1, 3));
}

}  // namespace
