#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/rules/MinPath.h"
#include "kvb/src/rules/Move.h"
#include "tests/kvb/src/rules/MinPathFixture.h"
#include "tests/support/CaseNames.h"

namespace {

std::vector<AreaRecord> Records(const LinkedList<AreaRecord>& list) { return {list.begin(), list.end()}; }

std::map<std::pair<int, int>, int> CostByHex(const std::vector<AreaRecord>& records) {
  std::map<std::pair<int, int>, int> costs;
  for (const AreaRecord& record : records) costs[{record.hex.x, record.hex.y}] = record.cost;
  return costs;
}

// Line infantry with 6 points pays 2 a hex over open ground: every hex within 3.
TEST_F(MinPathTest, AUnitReachesEveryHexItsAllowanceAffordsCheapestFirst) {
  const HexCoor origin(5, 5);
  builder.Unit(oob::kSpearmen, origin);
  Build();
  LinkedList<AreaRecord> area;
  game->ReachableArea(origin.x, origin.y, UnitAt(origin), area);
  const std::vector<AreaRecord> records = Records(area);
  ASSERT_EQ(records.size(), 37u);
  EXPECT_EQ(records.front().hex, origin);
  EXPECT_EQ(records.front().cost, 0);
  int previous = 0;
  for (std::size_t i = 1; i < records.size(); ++i) {
    const AreaRecord& record = records[i];
    EXPECT_EQ(record.cost, 2 * HexDistance(origin.x, origin.y, record.hex.x, record.hex.y));
    EXPECT_GE(record.cost, previous) << "cheapest first";
    previous = record.cost;
    ASSERT_NE(record.parent, nullptr);
    EXPECT_EQ(record.parent->cost + 2, record.cost);
  }
}

struct StuckCase {
  const char* name;
  std::uint32_t state;
  std::uint32_t state2;
};

void PrintTo(const StuckCase& row, std::ostream* out) { *out << row.name; }

class UnitThatCannotMoveTest : public MinPathTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(UnitThatCannotMoveTest, ReachesOnlyItsOwnHex) {
  builder.Unit(oob::kSpearmen, {5, 5}, State(GetParam().state, GetParam().state2));
  Build();
  LinkedList<AreaRecord> area;
  game->ReachableArea(5, 5, UnitAt({5, 5}), area);
  const std::vector<AreaRecord> records = Records(area);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].hex, HexCoor(5, 5));
  EXPECT_EQ(records[0].cost, 0);
  EXPECT_EQ(game->query.mode, PathQueryMode::QueryBlocked);
}

INSTANTIATE_TEST_SUITE_P(States, UnitThatCannotMoveTest,
                         ::testing::Values(StuckCase{"Meleed", kCharged, 0}, StuckCase{"Fixed", kFixed, 0},
                                           StuckCase{"Uncrewed", kUncrewed, 0},
                                           StuckCase{"FiredWithoutFireAndMove", kFired, 0}),
                         CaseLabelName());

TEST_F(MinPathTest, UnlimberedArtilleryCannotMoveButLimberedCan) {
  builder.Unit(oob::kMangonel, {5, 5}).Unit(oob::kMangonel, {8, 5}, State(kTravel));
  Build();
  LinkedList<AreaRecord> area;
  game->ReachableArea(5, 5, UnitAt({5, 5}), area);
  EXPECT_EQ(area.Count(), 1);
  game->ReachableArea(8, 5, UnitAt({8, 5}), area);
  EXPECT_GT(area.Count(), 1);
}

// The first step of a unit that has not moved is allowed for all its points even when the
// step costs more; once the unit has moved it is not.
TEST_F(MinPathTest, TheFirstStepIsAlwaysAllowedToAUnitThatHasNotMoved) {
  builder.Unit(oob::kSpearmen, {5, 5}).Terrain({5, 4}, TerrainType::Marsh);
  Build();
  LinkedList<AreaRecord> area;
  game->ReachableArea(5, 5, UnitAt({5, 5}), area);
  EXPECT_EQ((CostByHex(Records(area))[{5, 4}]), 6);

  UnitAt({5, 5}).movementUsed = 1;
  game->ReachableArea(5, 5, UnitAt({5, 5}), area);
  const auto costs = CostByHex(Records(area));
  EXPECT_EQ(costs.count({5, 4}), 0u);
  EXPECT_EQ((costs.at({5, 6})), 2);
}

// Forest disorders formed foot: the step pays the disorder penalty (half the allowance
// more, at most what is left), and the records beyond carry the charge with them.
TEST_F(MinPathTest, TheDisorderPenaltyIsChargedOnceAndPassedOnAlongTheRoute) {
  builder.Unit(oob::kSpearmen, {5, 5}).Terrain({5, 4}, TerrainType::Forest);
  Build();
  LinkedList<AreaRecord> area;
  game->ReachableArea(5, 5, UnitAt({5, 5}), area);
  for (const AreaRecord& record : area) {
    if (record.hex == HexCoor(5, 4)) {
      EXPECT_EQ(record.cost, 6);
      EXPECT_TRUE(record.penaltyCharged);
    } else {
      EXPECT_FALSE(record.penaltyCharged) << record.hex.x << "," << record.hex.y;
    }
  }
}

TEST_F(MinPathTest, ADisorderedUnitPaysNoDisorderPenalty) {
  builder.Unit(oob::kArchers, {5, 5}, State(kDisordered)).Terrain({5, 4}, TerrainType::Forest);
  Build();
  LinkedList<AreaRecord> area;
  game->ReachableArea(5, 5, UnitAt({5, 5}), area);
  for (const AreaRecord& record : area) EXPECT_FALSE(record.penaltyCharged);
}

// Under "Weak Zone-Of-Control" a step into a known enemy zone of control takes what the
// unit has left; without it the area makes no charge of its own.
TEST_F(MinPathTest, AKnownEnemyZoneOfControlTakesTheRestOfTheAllowanceOnlyUnderTheWeakRule) {
  builder.Unit(oob::kSpearmen, {5, 5}).Unit(oob::kMilitia, {5, 2}, UnitSetup{HexDirection::Down});
  Build();
  LinkedList<AreaRecord> area;
  game->ReachableArea(5, 5, UnitAt({5, 5}), area);
  EXPECT_EQ((CostByHex(Records(area)).at({5, 3})), 4);

  game->ruleFlags.Set(OptionalRule::WeakZoneOfControl);
  game->ReachableArea(5, 5, UnitAt({5, 5}), area);
  const auto costs = CostByHex(Records(area));
  EXPECT_EQ((costs.at({5, 3})), 6);
  EXPECT_EQ((costs.at({5, 4})), 2) << "outside the zone the step costs what it costs";
}

// The fort area counts steps: water without a bridge stops it, and the map's edge holds it.
TEST_F(MinPathTest, TheFortAreaStopsAtUnbridgedWaterAndTheMapsEdge) {
  for (int y = 0; y < 10; ++y) builder.Terrain({6, y}, TerrainType::Water);
  Build();
  LinkedList<HexCoor> hexes;
  game->CollectReachableHexes(2, 5, 200, hexes);
  EXPECT_EQ(hexes.Count(), 60);
  int previous = 0;
  for (const HexCoor& hex : hexes) {
    EXPECT_LT(hex.x, 6);
    const int distance = HexDistance(2, 5, hex.x, hex.y);
    EXPECT_GE(distance, previous) << "nearest first";
    previous = distance;
  }
  hexes.Clear();
  game->CollectReachableHexes(2, 5, 1, hexes);
  EXPECT_EQ(hexes.Count(), 7);
  hexes.Clear();
  game->CollectReachableHexes(-1, 5, 3, hexes);
  EXPECT_TRUE(hexes.IsEmpty());
}

}  // namespace
