#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Units/Changes.h"
#include "tests/kvb/src/Units/ChangesFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr HexCoor kHex = ChangesFixture::kHex;

using StackChangesTest = ChangesFixture;

TEST_F(StackChangesTest, ColumnOfMarchSplitsUnitsOverTheLimitAndMergesThemBack) {
  struct Case {
    const char* path;
    int strength;
    std::vector<int> halves;  // top of the stack first
  };
  const std::vector<Case> cases = {
      {oob::kSpearmen, 601, {300, 301}},
      {oob::kSpearmen, 540, {540}},
      {oob::kBorderHorse, 300, {150, 150}},
      {oob::kMangonel, 2, {2}},
      {oob::kMangonel, 3, {1, 2}},
  };
  for (const Case& c : cases) {
    Fresh();
    MarchLimits(600, 200);
    builder->Unit(c.path, kHex, {.strength = c.strength, .state = 0});
    Build();
    std::vector<int> positions{1};
    int count = 1;
    LinkedList<HexCoor> changed;
    // Cavalry starts mounted; column of march is entered from any formation but skirmish.
    game->ToggleColumnOfMarch(kHex.x, kHex.y, positions.data(), count, changed);
    EXPECT_THAT(Strengths(), ElementsAreArray(c.halves)) << c.path << ' ' << c.strength;
    ASSERT_EQ(count, 1);
    EXPECT_EQ(positions[0], static_cast<int>(c.halves.size())) << "the selection follows the head half";
    if (c.halves.size() == 2) {
      EXPECT_TRUE(UnitAt(1).Has(kMarchChild));
      EXPECT_TRUE(UnitAt(2).Has(kMarchLeader));
    }
    EXPECT_TRUE(UnitAt(1).Has(kColumnOfMarch));

    game->ToggleColumnOfMarch(kHex.x, kHex.y, positions.data(), count, changed);
    EXPECT_THAT(Strengths(), ElementsAre(c.strength)) << c.path << ' ' << c.strength;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(positions[0], 1);
    EXPECT_TRUE(UnitAt(1).Has(kTravel));
    EXPECT_FALSE(UnitAt(1).Has(kColumnOfMarch));
    EXPECT_TRUE(changed.IsEmpty()) << "a partner in the command's own hex is no changed hex";
  }
}

TEST_F(StackChangesTest, EndingAColumnPulledApartMergesTheHalvesByStrengthAndFatigue) {
  MarchLimits(100, 100);
  const HexCoor behind(3, 4);
  builder->Unit(oob::kSpearmen, kHex, {.strength = 360, .state2 = kColumnOfMarch | kMarchLeader});
  builder->Unit(oob::kSpearmen, behind, {.strength = 40, .state2 = kColumnOfMarch | kMarchChild});
  Build();
  UnitAt(1).fatigue = 20;
  UnitAt(1, behind).fatigue = 10;
  LinkedList<HexCoor> changed;
  game->EndColumnOfMarch(kHex.x, kHex.y, Stack().Head(), changed);
  EXPECT_EQ(UnitAt(1).strength, 400);
  EXPECT_EQ(UnitAt(1).fatigue, (360 * 20 + 40 * 10) / 400);
  EXPECT_TRUE(Stack(behind).IsEmpty());
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.Head()->value, behind);
}

TEST_F(StackChangesTest, StackingOrder) {
  struct Case {
    const char* name;
    void (Changes::*operation)(int, int, std::span<const int>);
    std::vector<int> positions;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {
      {"first and third to top", &Changes::UnitsToTop, {1, 3}, {oob::kSpearmen, oob::kBorderHorse, oob::kArchers}},
      {"third and first to top", &Changes::UnitsToTop, {3, 1}, {oob::kBorderHorse, oob::kSpearmen, oob::kArchers}},
      {"first to bottom", &Changes::UnitsToBottom, {1}, {oob::kArchers, oob::kBorderHorse, oob::kSpearmen}},
      {"nobody", &Changes::UnitsToBottom, {}, {oob::kSpearmen, oob::kArchers, oob::kBorderHorse}},
  };
  for (const Case& c : cases) {
    Fresh();
    builder->Unit(oob::kSpearmen, kHex).Unit(oob::kArchers, kHex).Unit(oob::kBorderHorse, kHex);
    Build();
    (game.get()->*c.operation)(kHex.x, kHex.y, c.positions);
    EXPECT_THAT(StackPaths(*game, kHex), ElementsAreArray(c.order)) << c.name;
    for (int position = 1; position <= 3; ++position) {
      EXPECT_NE(UnitAt(position).place.Bits(), HexDirection::None.Value()) << c.name << " re-seats the hex";
    }
  }
}

TEST_F(StackChangesTest, DisorderRallyAndRoutOfOneUnit) {
  struct Case {
    const char* name;
    const char* path;
    std::uint32_t state;
    void (*change)(Changes&, UnitNode*);
    std::uint32_t expectedState;  // bits compared: routed, disordered, travel, block
  };
  const auto disorderNewly = [](Changes& g, UnitNode* n) { g.DisorderUnit(n->value, true); };
  const auto rally = [](Changes& g, UnitNode* n) { g.RallyUnit(n->value); };
  const auto rout = [](Changes& g, UnitNode* n) { g.RoutUnit(kHex.x, kHex.y, n); };
  const std::vector<Case> cases = {
      {"infantry disordered", oob::kSpearmen, 0, disorderNewly, kDisordered},
      {"guns are never disordered", oob::kMangonel, 0, disorderNewly, 0},
      {"leaders are never disordered", oob::kVane, 0, disorderNewly, kTravel},
      {"routed units stay routed", oob::kSpearmen, kRouted, disorderNewly, kRouted},
      {"routed battery rallies to good order", oob::kMangonel, kRouted, rally, 0},
      {"routed infantry rallies disordered", oob::kSpearmen, kRouted, rally, kDisordered},
      {"extended line rallies out of travel", oob::kSpearmen, kRouted | kExtendedLine | kTravel, rally, kDisordered},
      {"a block routs into travel", oob::kSpearmen, kBlock | kDisordered, rout, kRouted | kTravel},
      {"leaders do not rout", oob::kVane, 0, rout, kTravel},
  };
  const std::uint32_t compared = kRouted | kDisordered | kTravel | kBlock;
  for (const Case& c : cases) {
    Fresh();
    builder->Unit(c.path, kHex, {.state = c.state});
    Build();
    c.change(*game, Stack().Head());
    EXPECT_EQ(UnitAt(1).state & compared, c.expectedState) << c.name;
  }
}

TEST_F(StackChangesTest, RoutingTurnsAboutOnceAndMergesAColumnOfMarch) {
  MarchLimits(100, 100);
  builder->Unit(oob::kSpearmen, kHex, {.facing = HexDirection::Up, .strength = 270, .state2 = kColumnOfMarch | kMarchChild});
  builder->Unit(oob::kSpearmen, kHex, {.facing = HexDirection::Up, .strength = 270, .state2 = kColumnOfMarch | kMarchLeader});
  Build();
  game->RoutUnit(kHex.x, kHex.y, Stack().At(2));
  ASSERT_THAT(Strengths(), ElementsAre(540));
  EXPECT_EQ(UnitAt(1).FacingDirection(), HexDirection::Down);
  EXPECT_FALSE(UnitAt(1).Has(kColumnOfMarch));
  game->RoutUnit(kHex.x, kHex.y, Stack().Head());
  EXPECT_EQ(UnitAt(1).FacingDirection(), HexDirection::Down);
}

TEST_F(StackChangesTest, FormationChangesThatMixFormationsDisorderTheHex) {
  struct Case {
    const char* name;
    void (Changes::*operation)(int, int, std::span<const int>);
    std::vector<int> positions;
    bool disordered;
  };
  // Spearmen (may form block) and archers, both in line, and mounted horse.
  const std::vector<Case> cases = {
      {"one of two lines forms column", &Changes::ToggleFormation, {1}, true},
      {"both lines form column", &Changes::ToggleFormation, {1, 2}, false},
      {"spearmen form block", &Changes::ToggleBlock, {1}, false},
      {"archers cannot form block", &Changes::ToggleBlock, {2}, false},
  };
  for (const Case& c : cases) {
    Fresh();
    builder->Unit(oob::kSpearmen, kHex).Unit(oob::kArchers, kHex);
    Build();
    (game.get()->*c.operation)(kHex.x, kHex.y, c.positions);
    EXPECT_EQ(UnitAt(1).Has(kDisordered), c.disordered) << c.name;
    EXPECT_EQ(UnitAt(2).Has(kDisordered), c.disordered) << c.name;
  }
  Fresh();
  builder->Unit(oob::kSpearmen, kHex).Unit(oob::kBorderHorse, kHex);
  Build();
  EXPECT_TRUE(game->DisorderMixedFormations(kHex.x, kHex.y)) << "formed foot beside mounted horse";
  EXPECT_TRUE(UnitAt(1).Has(kDisordered));
  EXPECT_TRUE(UnitAt(2).Has(kDisordered));
}

TEST_F(StackChangesTest, ExitValuesByKind) {
  builder->Unit(oob::kSpearmen, kHex).Unit(oob::kMangonel, kHex).Unit(oob::kWagons, kHex).Unit(oob::kVane, kHex);
  Build();
  struct Case {
    int position;
    int expected;
  };
  // Spearmen 540 x 1 / 25, mangonel 2 x 0, wagons 30 x 1 / 10, a leader nothing.
  for (const Case& c : {Case{1, 540 * UnitAt(1).item->VictoryPoints() / 25}, Case{2, 2 * UnitAt(2).item->VictoryPoints()},
                        Case{3, 30 * UnitAt(3).item->VictoryPoints() / 10}, Case{4, 0}}) {
    EXPECT_EQ(Changes::ExitValue(UnitAt(c.position)), c.expected) << c.position;
  }
  EXPECT_GT(Changes::ExitValue(UnitAt(1)), 0);
}

}  // namespace
