/*
 * Checks how many blocks FireBlockCount gives a unit when it fires. Blocks makes a sample unit
 * with a chosen state and strength and hands it to the game, while the tests change who commands a
 * side, the ammunition left and the rule on detached troops. The fixture's line values and turn
 * numbers are the basis of the expected counts.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "common/addons/StartupValues.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Units/UnitSamples.h"

namespace {

// A game in which each side is commanded as the test says.
class CommandedGame : public Control {
public:
  // A side outside 0 and 1 counts as manually commanded, which also keeps the index within the
  // array.
  int ControlMode(int side) const override { return side >= 0 && side < 2 ? modes[side] : kManualControl; }
  // Both sides start automatic because a manual side gets a single block whatever its strength,
  // which would hide the counting.
  std::array<int, 2> modes{kAutomaticControl, kAutomaticControl};
};

// Two-rank lines of 400 men and batteries of 10 guns fill a hex; the battle has 3 turns
// left, and side 0's guns stand where the enemy has not seen them.
class CountFireBlocksTest : public ::testing::Test {
protected:
  CountFireBlocksTest() {
    // These are the caps: 400 men make 400 / 50 = 8 blocks, and a battery counts at most 10 guns.
    game->GetPdtTable()->extendedLine = {400, 600, 800, 10};
    // The current turn counts as well: 4 - 2 + 1 = 3 turns left.
    game->turnState.turn = 2;
    game->turnState.lastTurn = 4;
  }

  int Blocks(const char* path, std::uint32_t state = 0, int strength = -1) const {
    return game->FireBlockCount(SampleUnit(*game, path, state, 0, strength));
  }

  GameBuilder builder;
  // Declared after builder, since its initialiser uses it. Building a CommandedGame makes the
  // overridden ControlMode take effect.
  std::unique_ptr<CommandedGame> game = builder.Map(6, 6).Build<CommandedGame>();
};

TEST_F(CountFireBlocksTest, MenInBlocksOfFiftyUpToAFullLine) {
  struct Case {
    const char* path;
    int strength;
    int blocks;
  };
  const Case cases[] = {
      {oob::kSpearmen, 540, 8},    // capped at 400
      {oob::kSpearmen, 399, 7},    // 7.98
      {oob::kSpearmen, 100, 2},
      {oob::kSpearmen, 49, 1},     // never below 1
      {oob::kBorderHorse, 300, 6},
      {oob::kMilitia, 600, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(Blocks(c.path, 0, c.strength), c.blocks) << c.path << " " << c.strength;

  // Only side 0 becomes manual, so the spearmen drop to 1 while the militia of side 1 keeps its 8.
  game->modes = {kManualControl, kAutomaticControl};
  EXPECT_EQ(Blocks(oob::kSpearmen), 1) << "a side a player commands";
  EXPECT_EQ(Blocks(oob::kMilitia), 8);
}

// Two guns stand for 100 men, hence 2 blocks. Once the points cover the 3 turns left, the count
// falls to 1.
TEST_F(CountFireBlocksTest, GunsCountFiftyMenAGunUnlessTheirAmmunitionLasts) {
  int& ammunition = game->supplyPoints[SampleUnit(*game, oob::kMangonel).item->Nation()];
  ammunition = 2;
  EXPECT_EQ(Blocks(oob::kMangonel, 0, 2), 2) << "2 points for 3 turns";
  EXPECT_EQ(Blocks(oob::kMangonel, 0, 12), 10) << "capped at 10 guns";
  ammunition = 3;
  EXPECT_EQ(Blocks(oob::kMangonel, 0, 2), 1);
}

TEST_F(CountFireBlocksTest, DetachedUnitsFireAsOneBlockUnderTheirRule) {
  struct Case {
    const char* what;
    const char* path;
    bool rule;
    bool infantryOnly;
    int blocks;
  };
  const Case cases[] = {
      {"infantry without the rule", oob::kSpearmen, false, false, 8},
      {"infantry", oob::kSpearmen, true, false, 1},
      {"infantry where the rule binds infantry only", oob::kSpearmen, true, true, 1},
      {"horse", oob::kBorderHorse, true, false, 1},
      {"horse where the rule binds infantry only", oob::kBorderHorse, true, true, 6},
  };
  for (const Case& c : cases) {
    // Rule and switch are both written for every row, so no row inherits them from the one before.
    game->ruleFlags = c.rule ? OptionalRules{OptionalRule::NoDetachedMelee} : OptionalRules();
    titleSwitches.detachedMeleeInfantryOnly = c.infantryOnly;
    EXPECT_EQ(Blocks(c.path, kDetached), c.blocks) << c.what;
  }
}

}  // namespace
