#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/PhaseName.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/kvb/src/rules/MeleeGame.h"
#include "tests/support/GameBuilder.h"

namespace {

// The hexes a walk of the cursor stops at, until it comes back with (-1, -1).
std::vector<HexCoor> Walk(const std::function<HexCoor()>& step) {
  std::vector<HexCoor> hexes;
  for (HexCoor hex = step(); hex != HexCoor(); hex = step()) {
    hexes.push_back(hex);
    if (hexes.size() > 200) break;
  }
  return hexes;
}

// The Movement phase of Ferrowen (side 0) on the builder's 12 x 10 map: units that may
// still move at the first and the last hex and in between; a unit that has moved, a unit
// held in place and an enemy unit elsewhere.
class MovementStacksTest : public ::testing::Test {
protected:
  void SetUp() override {
    builder.Unit(oob::kSpearmen, kFirst)
        .Unit(oob::kArchers, kMiddle)
        .Unit(oob::kBorderHorse, kLast)
        .Unit(oob::kSappers, {6, 2})
        .Unit(oob::kMangonel, {7, 2}, {.state = kFixed})
        .Unit(oob::kMilitia, {8, 2});
    game = builder.Build();
    game->turnState.side = 0;
    game->turnState.phase = kMovementPhase;
    game->turnState.date.hour = 12;
    game->unitStacks[6][2].Head()->value.movementUsed = 1;
  }

  static constexpr HexCoor kFirst{0, 0};
  static constexpr HexCoor kMiddle{4, 5};
  static constexpr HexCoor kLast{11, 9};
  GameBuilder builder;
  std::unique_ptr<Control> game;
};

TEST_F(MovementStacksTest, NextStackWalksTheMoversInScanOrder) {
  EXPECT_EQ(Walk([&] { return game->NextStack(true); }), (std::vector<HexCoor>{kFirst, kMiddle, kLast}));
  EXPECT_EQ(game->stackCursor, HexCoor());
}

TEST_F(MovementStacksTest, PreviousStackFromNoHexStartsAtTheLastHex) {
  EXPECT_EQ(Walk([&] { return game->PreviousStack(true); }), (std::vector<HexCoor>{kLast, kMiddle, kFirst}));
}

TEST_F(MovementStacksTest, TheWalksTurnAtTheCursor) {
  game->stackCursor = kMiddle;
  EXPECT_EQ(game->NextStack(true), kLast);
  EXPECT_EQ(game->PreviousStack(true), kMiddle);
  // A cursor left from a larger map starts the walk over.
  game->stackCursor = HexCoor(40, 3);
  EXPECT_EQ(game->NextStack(true), kFirst);
}

TEST(EmptyMapStacks, NoHexIsFound) {
  GameBuilder builder;
  builder.Map(0, 0);
  std::unique_ptr<Control> game = builder.Build();
  EXPECT_EQ(game->NextStack(true), HexCoor());
  EXPECT_EQ(game->PreviousStack(false), HexCoor());
}

// The archers (longbow, 3 hexes) may fire at the militia two hexes away, in the Movement
// phase without the moving flag and in the fire phases; out of range they are passed by.
TEST(FireStacks, TheArchersStopTheWalkWhileTheyHaveATarget) {
  using namespace fire;
  struct Case {
    const char* what;
    int phase;
    HexCoor militia;
    bool found;
  };
  const Case cases[] = {
      {"Movement without the moving flag", kMovementPhase, kTarget, true},
      {"Offensive Fire", kOffensiveFirePhase, kTarget, true},
      {"the target beyond the range", kMovementPhase, HexCoor(kFirer.x, kFirer.y - 5), false},
  };
  for (const Case& c : cases) {
    GameBuilder builder;
    builder.Parameters(LinesOfMen).Unit(oob::kArchers, kFirer).Unit(oob::kMilitia, c.militia);
    std::unique_ptr<Control> game = builder.Build();
    game->turnState.date.hour = 12;
    game->turnState.side = 0;
    game->turnState.phase = c.phase;
    game->supplyPoints.fill(100);
    for (int step = 0; step <= 3; ++step) (*game->softDamage)[kLongbow][0][step] = 1.5;

    EXPECT_EQ(game->HasFireReadyUnit(kFirer.x, kFirer.y), c.found) << c.what;
    EXPECT_EQ(game->NextStack(false), c.found ? kFirer : HexCoor()) << c.what;
  }
}

// The spearmen below the militia may attack it in the Melee phase.
class MeleeStacksTest : public ::testing::Test {
protected:
  void SetUp() override {
    using namespace meleemap;
    melee.builder.Unit(oob::kMilitia, kDefence).Unit(oob::kSpearmen, kBelow).Unit(oob::kVane, kFar);
    melee.Build();
    melee.game->turnState.side = 0;
    melee.game->turnState.phase = kMeleePhase;
    melee.game->turnState.date.hour = 12;
  }

  Control& Game() { return *melee.game; }
  MeleeGame melee;
};

TEST_F(MeleeStacksTest, OneHexCanAttackAndTheWalkEndsAfterIt) {
  EXPECT_EQ(Game().NextStack(false), meleemap::kBelow);
  EXPECT_EQ(Game().NextStack(false), HexCoor());
}

TEST_F(MeleeStacksTest, TheMeleeBeingBuiltSurvivesTheWalk) {
  using namespace meleemap;
  ASSERT_EQ(melee.Attack(kBelow, {1}), CharString());
  const MeleeDefinition before = Game().melee;
  ASSERT_GT(before.attackerStrength, 0);

  EXPECT_EQ(Game().NextStack(false), kBelow);
  EXPECT_EQ(Game().NextStack(false), HexCoor());
  EXPECT_EQ(Game().PreviousStack(false), kBelow);

  const MeleeDefinition& after = Game().melee;
  EXPECT_EQ(after.defendingHex, kDefence);
  EXPECT_EQ(after.attackerStrength, before.attackerStrength);
  EXPECT_EQ(after.attackReport, before.attackReport);
  EXPECT_EQ(after.meleeLevel, before.meleeLevel);
  EXPECT_TRUE(melee.UnitAt(kBelow, 1).Has(kCommittedToAttack));
  EXPECT_EQ(melee.Add(kBelow, {1}), CharString("Unit is already commited to attack"));
}

}  // namespace
