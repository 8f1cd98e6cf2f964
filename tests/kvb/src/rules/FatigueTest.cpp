#include "kvb/src/rules/Fatigue.h"

#include <gtest/gtest.h>

#include "kvb/src/Ai/Control.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/Units/oob/FakeItems.h"
#include "tests/support/TitleScope.h"

namespace {

class FatigueTest : public ::testing::Test {
protected:
  FatigueTest() { game.GetPdtTable()->fatigue.maxFatigue = 1000; }

  MapUnit UnitOf(FakeItem& item, int fatigue, std::uint32_t state = 0) {
    MapUnit unit;
    unit.item = &item;
    unit.strength = 500;
    unit.fatigue = fatigue;
    unit.state = state;
    return unit;
  }

  TitleScope title;
  Control game;
  FakeItem infantry{ItemKind::Unit, 500, kArmInfantry, 6};
  FakeItem leader{ItemKind::Leader, 0};
};

// Moving at night under the rule: leaving work rests 50 points, the first move since the
// last recovery costs 50, a charge 15 more. By day, or without the rule, only the marks change.
TEST_F(FatigueTest, MovingMarksTheUnitAndTiresItAtNightUnderTheRule) {
  struct Case {
    const char* what;
    std::uint32_t state;
    bool night;
    bool rule;
    int fatigue;
  };
  const Case cases[] = {
      {"first move at night", 0, true, true, 150},
      {"already marked", kRecoveryMark, true, true, 100},
      {"stops repairing", kRepairing | kRecoveryMark, true, true, 50},
      {"stops building breastworks, first move", kBreastworks, true, true, 100},
      {"charging, already marked", kCharging | kRecoveryMark, true, true, 115},
      {"charging by day", kCharging, false, true, 115},
      {"by day", kRepairing, false, true, 100},
      {"at night without the rule", kRepairing, true, false, 100},
  };
  for (const Case& c : cases) {
    game.ruleFlags = c.rule ? kRuleNightMovementFatigue : 0;
    MapUnit unit = UnitOf(infantry, 100, c.state);
    game.MarkUnitMoved(unit, c.night);
    EXPECT_EQ(unit.fatigue, c.fatigue) << c.what;
    EXPECT_TRUE(unit.Has(kRecoveryMark)) << c.what;
    EXPECT_FALSE(unit.Has(kRepairing) || unit.Has(kBreastworks)) << c.what;
  }
}

TEST_F(FatigueTest, OnlyCombatUnitsAreMarkedAndFatigueStopsAtTheMaximum) {
  game.ruleFlags = kRuleNightMovementFatigue;
  MapUnit commander = UnitOf(leader, 0, kRepairing);
  game.MarkUnitMoved(commander, true);
  EXPECT_EQ(commander.fatigue, 0);
  EXPECT_EQ(commander.state, kRepairing);

  MapUnit tired = UnitOf(infantry, 990, kCharging);
  game.MarkUnitMoved(tired, true);
  EXPECT_EQ(tired.fatigue, 1000) << "capped";
  EXPECT_FALSE(tired.Has(kMoraleMarkA)) << "moving asks no disorder check";

  MapUnit spent = UnitOf(infantry, 1000, kRepairing | kRecoveryMark);
  game.MarkUnitMoved(spent, true);
  EXPECT_EQ(spent.fatigue, 1000) << "at the maximum even rest is not taken off";

  MapUnit guns = UnitOf(infantry, 100, kUncrewed);
  game.MarkUnitMoved(guns, true);
  EXPECT_EQ(guns.fatigue, 100) << "a gun without crew does not tire";
}

}  // namespace
