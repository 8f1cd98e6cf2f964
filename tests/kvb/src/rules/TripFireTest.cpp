#include "kvb/src/rules/TripFire.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/state/TurnState.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace fire;

struct TargetableCase {
  const char* what;
  std::function<void(GameBuilder&)> units;
  unsigned ruleFlags;
  bool targetable;
};

constexpr unsigned kNoFireAtSkirmishers = 0x10000;

// Max Stacking 1,200: a hex of skirmishers draws fire above 150 men.
void Stacking1200(PdtTable& table) { table.stacking.maxStacking = 1200; }

TEST(TripFireTargets, WhichHexesMayDrawOpportunityFire) {
  const TargetableCase cases[] = {
      {"formed infantry", [](GameBuilder& b) { b.Unit(oob::kMilitia, kTarget); }, 0, true},
      {"never under phase-based play", [](GameBuilder& b) { b.Unit(oob::kMilitia, kTarget); }, kRulePhaseMode,
       false},
      {"a leader alone", [](GameBuilder& b) { b.Unit(oob::kMorrow, kTarget); }, 0, false},
      {"100 skirmishers, rule off",
       [](GameBuilder& b) { b.Unit(oob::kMilitia, kTarget, {.strength = 100, .state = kSkirmish}); }, 0, true},
      {"100 skirmishers, rule on",
       [](GameBuilder& b) { b.Unit(oob::kMilitia, kTarget, {.strength = 100, .state = kSkirmish}); },
       kNoFireAtSkirmishers, false},
      {"200 skirmishers, rule on",
       [](GameBuilder& b) { b.Unit(oob::kMilitia, kTarget, {.strength = 200, .state = kSkirmish}); },
       kNoFireAtSkirmishers, true},
  };
  for (const TargetableCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    builder.Parameters(Stacking1200);
    c.units(builder);
    std::unique_ptr<Control> game = builder.Build();
    game->ruleFlags = c.ruleFlags;
    EXPECT_EQ(game->IsTargetable(kTarget.x, kTarget.y), c.targetable);
  }
}

TEST(TripFireChance, FallsWithDistance) {
  EXPECT_DOUBLE_EQ(TripFire::FireChance(1, false, false), 1.0 / 2);
  EXPECT_DOUBLE_EQ(TripFire::FireChance(4, false, false), 1.0 / 5);
  EXPECT_DOUBLE_EQ(TripFire::FireChance(2, false, true), 1.0 / 3);  // skirmishers halve it beyond 2 hexes
  EXPECT_DOUBLE_EQ(TripFire::FireChance(4, false, true), 1.0 / 10);
  EXPECT_DOUBLE_EQ(TripFire::FireChance(1, true, false), 1.0);
  EXPECT_DOUBLE_EQ(TripFire::FireChance(4, true, false), 1.0 / 4);
  EXPECT_DOUBLE_EQ(TripFire::FireChance(0, true, false), 1.0);
}

TEST(TripFireRange, FollowsTheSideSetting) {
  GameBuilder builder;
  builder.Unit(oob::kArchers, kFirer);
  std::unique_ptr<Control> game = builder.Build();
  const MapUnit& archers = game->unitStacks[kFirer.x][kFirer.y].Head()->value;
  // The longbow's first load reaches 300 metres: 3 hexes, half of it plus 1 is 2.
  const int expected[] = {0, 2, 3};
  for (int setting = 0; setting < 3; ++setting) {
    game->autoDefensiveFire[0] = setting;
    EXPECT_EQ(game->FireRange(archers), expected[setting]) << setting;
  }
}

TEST(TripFireState, NothingIsPendingAtFirst) {
  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Build();
  EXPECT_FALSE(game->IsTripFirePending());
  EXPECT_EQ(game->tripFireDivisor, 1);
}

}  // namespace
