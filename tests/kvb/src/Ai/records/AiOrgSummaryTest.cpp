/*
 * Checks how the summary of one organisation is built up from its units and then folded into
 * another summary. Units go in one at a time with their hex and a mark, updating sums, flags, the
 * covered area and the leader; the centroid and the wall share are worked out from those totals
 * afterwards. The units come from a small built game.
 */
#include "kvb/src/Ai/records/AiOrgSummary.h"

#include <gtest/gtest.h>

#include <memory>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "tests/support/GameBuilder.h"

namespace {

class AiOrgSummaryTest : public ::testing::Test {
protected:
  Item* ItemAt(const char* path) const { return game->orderOfBattle->FindByPath(path); }

  MapUnit Unit(const char* path, int strength = 0, int fatigue = 0, std::uint32_t state = 0,
               std::uint32_t state2 = 0) const {
    MapUnit unit(ItemAt(path));
    // A strength of 0 keeps what the unit was constructed with, while fatigue and both state words
    // are overwritten even by 0.
    if (strength) unit.strength = strength;
    unit.fatigue = fatigue;
    unit.state = state;
    unit.state2 = state2;
    return unit;
  }

  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Build();
};

// What one unit adds: guns weigh 25 men each; fire strength falls with fatigue, then with
// disorder; routed or captured units add no fire, captured ones are not counted, wagons
// add nothing at all.
TEST_F(AiOrgSummaryTest, AUnitAddsItsStrengthAndFireStrength) {
  // Guards the table below: if the built game's items lost their weapons, the test stops here and
  // not at a puzzling fire figure.
  ASSERT_NE(ItemAt(oob::kSpearmen)->WeaponId(), 0);
  ASSERT_NE(ItemAt(oob::kMangonel)->WeaponId(), 0);
  struct Case {
    const char* what;
    MapUnit unit;
    // Fatigue 450 leaves three quarters of 500, 375, and 600 leaves half, 250; disorder alone
    // leaves four fifths, 400. The cuts are not multiplied: fatigue 300 with disorder still gives
    // 375. Four guns make 4 x 25 = 100, or 80 when disordered.
    int strength, fire, counted;
  } cases[] = {
      {"fresh", Unit(oob::kSpearmen, 500), 500, 500, 1},
      {"tired", Unit(oob::kSpearmen, 500, 450), 500, 375, 1},
      {"tired and disordered", Unit(oob::kSpearmen, 500, 300, kDisordered), 500, 375, 1},
      {"worn out", Unit(oob::kSpearmen, 500, 600), 500, 250, 1},
      {"disordered", Unit(oob::kSpearmen, 500, 0, kDisordered), 500, 400, 1},
      {"routed", Unit(oob::kSpearmen, 500, 0, kRouted), 500, 0, 1},
      {"captured", Unit(oob::kSpearmen, 500, 0, kUncrewed), 0, 0, 0},
      {"guns", Unit(oob::kMangonel, 4), 100, 100, 1},
      {"disordered guns", Unit(oob::kMangonel, 4, 0, kDisordered), 100, 80, 1},
      {"leader", Unit(oob::kVane), 0, 0, 0},
      {"wagons", Unit(oob::kWagons), 0, 0, 0},
  };
  for (const Case& c : cases) {
    AiOrgSummary summary(ItemAt(oob::kFirstCompany));
    summary.AddUnit(c.unit, {3, 4}, false);
    EXPECT_EQ(summary.strength, c.strength) << c.what;
    EXPECT_EQ(summary.fireStrength, c.fire) << c.what;
    EXPECT_EQ(summary.unitCount, c.counted) << c.what;
    EXPECT_EQ(summary.sumX, 3 * c.counted) << c.what;
    // Leaders and captured units widen the area although they add nothing to the count or the
    // position sums; supply units leave it empty.
    EXPECT_EQ(summary.area.IsEmpty(), c.unit.IsSupply()) << c.what;
  }
}

TEST_F(AiOrgSummaryTest, TheKindsOfUnitsAddedSetTheSummarysFlags) {
  AiOrgSummary guns(ItemAt(oob::kFirstCompany));
  guns.AddUnit(Unit(oob::kVane), {1, 1}, false);
  guns.AddUnit(Unit(oob::kMangonel, 0, 0, kFixed), {2, 1}, true);
  EXPECT_TRUE(guns.allGuns);
  EXPECT_TRUE(guns.siegeCapable);
  EXPECT_TRUE(guns.allImmobile);
  EXPECT_TRUE(guns.allMarked) << "a leader without the mark does not count";
  EXPECT_TRUE(guns.marked);
  EXPECT_FALSE(guns.allUnarmed);
  EXPECT_EQ(guns.leader.item, ItemAt(oob::kVane));
  EXPECT_EQ(guns.leaderHex, HexCoor(1, 1));
  // The four numbers are lowest x, highest x, lowest y and highest y, with the leader's hex
  // included.
  EXPECT_EQ(guns.area, (HexArea{1, 2, 1, 1}));

  AiOrgSummary mixed(ItemAt(oob::kFirstCompany));
  mixed.AddUnit(Unit(oob::kBorderHorse), {1, 1}, false);
  EXPECT_TRUE(mixed.allArmTwoOrThree);
  mixed.AddUnit(Unit(oob::kSpearmen, 0, 0, 0, kOnWall), {1, 2}, false);
  // The order of these calls matters: sappers alone make a summary siege capable, as the loop
  // below shows, but not once a unit on a wall has gone in.
  mixed.AddUnit(Unit(oob::kSappers), {1, 3}, false);
  EXPECT_FALSE(mixed.allArmTwoOrThree);
  EXPECT_FALSE(mixed.allGuns);
  EXPECT_FALSE(mixed.allShips);
  EXPECT_FALSE(mixed.allImmobile);
  EXPECT_FALSE(mixed.allMarked);
  EXPECT_FALSE(mixed.marked);
  EXPECT_FALSE(mixed.siegeCapable) << "engineers that come after a unit on a wall";

  for (const MapUnit& breacher : {Unit(oob::kSpearmen, 0, 0, 0, kHasLadder), Unit(oob::kSappers)}) {
    AiOrgSummary siege(ItemAt(oob::kFirstCompany));
    siege.AddUnit(breacher, {1, 1}, false);
    EXPECT_TRUE(siege.siegeCapable) << breacher.item->Name().str();
  }
}

TEST_F(AiOrgSummaryTest, CentroidAndWallShareCountOnlyCountedUnits) {
  struct Case {
    const char* what;
    int units, onWall;
    HexCoor centroid;
    bool mostlyOnWall;
  } cases[] = {
      {"leaders only", 0, 0, kNoHex, false},
      {"half on the wall", 2, 1, {1, 2}, false},
      {"two of three on the wall", 3, 2, {2, 3}, true},
  };
  for (const Case& c : cases) {
    AiOrgSummary summary(ItemAt(oob::kFirstCompany));
    summary.AddUnit(Unit(oob::kVane), {9, 9}, false);
    for (int i = 0; i < c.units; ++i) {
      // Two units sum to x 3 and y 5, halved and rounded down to (1, 2); three sum to 6 and 9,
      // giving (2, 3). The leader at (9, 9) has no pull, and without counted units there is no
      // centroid. Exactly half on the wall is not "mostly".
      summary.AddUnit(Unit(oob::kSpearmen, 0, 0, 0, i < c.onWall ? kOnWall : 0u), {i + 1, i + 2}, false);
    }
    EXPECT_EQ(summary.Centroid(), c.centroid) << c.what;
    EXPECT_EQ(summary.IsMostlyOnWall(), c.mostlyOnWall) << c.what;
  }
}

TEST_F(AiOrgSummaryTest, AMergedSummaryCountsAsASubOrganisation) {
  AiOrgSummary company(ItemAt(oob::kFirstCompany));
  company.AddUnit(Unit(oob::kVane), {1, 1}, true);
  company.AddUnit(Unit(oob::kMangonel, 2), {1, 1}, true);
  AiOrgSummary detached(ItemAt(oob::kSpearmen));
  detached.AddUnit(Unit(oob::kSpearmen, 400, 0, 0, kOnWall), {5, 6}, false);
  detached.subStrength = 1000;  // taken in from its own descendants, not passed on

  // The detached unit's own 400 goes into the sub totals, while counts and position sums join the
  // company's own: the centroid is (1 + 5) / 2 = 3 and (1 + 6) / 2 = 3. Area and leader stay those
  // of the company.
  company.Merge(detached);
  EXPECT_EQ(company.strength, 50);
  EXPECT_EQ(company.subStrength, 400);
  EXPECT_EQ(company.fireStrength, 50);
  EXPECT_EQ(company.subFireStrength, 400);
  EXPECT_EQ(company.unitCount, 2);
  EXPECT_EQ(company.wallCount, 1);
  EXPECT_EQ(company.Centroid(), HexCoor(3, 3));
  EXPECT_FALSE(company.allGuns);
  EXPECT_FALSE(company.allMarked);
  EXPECT_TRUE(company.marked);
  EXPECT_TRUE(company.siegeCapable);
  EXPECT_EQ(company.area, (HexArea{1, 1, 1, 1}));
  EXPECT_EQ(company.leader.item, ItemAt(oob::kVane));
}

}  // namespace
