/*
 * Checks how units gain, shed and recover fatigue, and which state marks change along the way. The
 * first fixture calls the fatigue methods on units built by hand from fake items, so no map is
 * involved; the second places real units on a map to test the recovery step and the phase that
 * runs it. Random results are pinned by reseeding the General stream just before a draw, so the
 * order of reseeding and calling matters.
 */
#include "kvb/src/rules/Fatigue.h"

#include <gtest/gtest.h>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "tests/kvb/src/Units/oob/FakeItems.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TitleScope.h"

namespace {

class FatigueTest : public ::testing::Test {
protected:
  // A maximum of 0 would put even a rested unit at its limit, and no test here could see fatigue
  // rise.
  FatigueTest() { game.GetPdtTable()->fatigue.maxFatigue = 1000; }

  // The unit keeps only a pointer to the item, so the item must outlive it. That is why the items
  // are fixture members or locals declared ahead of their units.
  MapUnit UnitOf(FakeItem& item, int fatigue, std::uint32_t state = 0) {
    MapUnit unit;
    unit.item = &item;
    unit.strength = 500;
    unit.fatigue = fatigue;
    unit.state = state;
    return unit;
  }

  // Declared ahead of game, so it is constructed first and destroyed last.
  TitleScope title;
  Control game;
  FakeItem infantry{ItemKind::Unit, 500, kArmInfantry, 6};
  FakeItem leader{ItemKind::Leader, 0};
};

// A squadron of three vessels: its damage threshold is 0.525 x 1000.
class ThreeShips : public FakeItem {
public:
  ThreeShips() : FakeItem(ItemKind::Ship, 300) {}
  int ShipCount() const override { return 3; }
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
  // Each unit starts at 100. Leaving repairs with the mark already set gives 100 - 50 = 50;
  // leaving breastworks without it gives 100 - 50 + 50 = 100. The 15 points for a charge are
  // expected by day as well, hence 115 there.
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
    game.ruleFlags = c.rule ? OptionalRules{OptionalRule::NightMovementFatigue} : OptionalRules();
    MapUnit unit = UnitOf(infantry, 100, c.state);
    game.MarkUnitMoved(unit, c.night);
    EXPECT_EQ(unit.fatigue, c.fatigue) << c.what;
    EXPECT_TRUE(unit.Has(kRecoveryMark)) << c.what;
    EXPECT_FALSE(unit.Has(kRepairing) || unit.Has(kBreastworks)) << c.what;
  }
}

TEST_F(FatigueTest, OnlyCombatUnitsAreMarkedAndFatigueStopsAtTheMaximum) {
  game.ruleFlags = {OptionalRule::NightMovementFatigue};
  MapUnit commander = UnitOf(leader, 0, kRepairing);
  game.MarkUnitMoved(commander, true);
  EXPECT_EQ(commander.fatigue, 0);
  // A leader is passed over entirely: even his repairing flag stays, which a combat unit would
  // lose.
  EXPECT_EQ(commander.state, kRepairing);

  // Uncapped this would be 990 + 50 for the first move + 15 for the charge = 1055.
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

TEST_F(FatigueTest, FatigueBands) {
  // The pairs sit on both sides of each bound: 300 and 600 already belong to the higher band, and
  // fatigue below 0 counts as band 0.
  const std::pair<int, int> bands[] = {{-30, 0}, {0, 0}, {299, 0}, {300, 1}, {599, 1}, {600, 2}, {1000, 2}};
  for (const auto& [points, band] : bands) {
    EXPECT_EQ(Fatigue::FatigueLevel(UnitOf(infantry, points)), band) << points << " points";
  }
}

// A ship's fatigue is its damage: from half its threshold it is disordered, from three
// quarters routed; at the threshold or beyond nothing is set by the fatigue step.
TEST_F(FatigueTest, ShipThresholds) {
  ThreeShips ships;
  struct Threshold {
    int fatigue;
    bool disordered;
    bool routed;
  };
  // Half of 525 is 262.5 and three quarters is 393.75; both bounds drop the fraction, so 262 is
  // already disordered and 393 already routed. A routed ship is not marked disordered as well.
  const Threshold thresholds[] = {
      {261, false, false}, {262, true, false}, {300, true, false}, {392, true, false},
      {393, false, true},  {400, false, true}, {524, false, true}, {525, false, false}, {900, false, false},
  };
  for (const Threshold& t : thresholds) {
    MapUnit ship = UnitOf(ships, t.fatigue);
    // Adding 0 points leaves the damage as it is and only runs the threshold check. The ship is
    // new each round, so no mark carries over from the previous one.
    game.AddFatigue(ship, 0, false);
    EXPECT_EQ(ship.Has(kDisordered), t.disordered) << t.fatigue;
    EXPECT_EQ(ship.Has(kRouted), t.routed) << t.fatigue;
  }
}

TEST_F(FatigueTest, AUnitAtTheMaximumIsMarkedInsteadOfTiring) {
  MapUnit spent = UnitOf(infantry, 1000, kRecoveryMark);
  game.AddTargetFatigue(spent, 40, false);
  EXPECT_EQ(spent.fatigue, 1000);
  EXPECT_TRUE(spent.Has(kMoraleMarkA));
  game.AddFatigue(spent, -50, false);
  EXPECT_EQ(spent.fatigue, 1000) << "nothing comes off at the maximum either";

  // The stated default "Max Fatigue" of 0: fatigue never rises, every combat asks a check.
  game.GetPdtTable()->fatigue.maxFatigue = 0;
  MapUnit fresh = UnitOf(infantry, 0);
  // A firer normally gets no check mark, as the combat test below shows; it is set here because
  // the unit already stands at the maximum.
  game.AddActionFatigue(fresh, 30, false);
  EXPECT_EQ(fresh.fatigue, 0);
  EXPECT_TRUE(fresh.Has(kMoraleMarkA));
}

TEST_F(FatigueTest, CombatMarksTheFirerAndTheTarget) {
  ThreeShips ships;
  game.ruleFlags = {OptionalRule::NightMovementFatigue};
  MapUnit firer = UnitOf(infantry, 100, kRepairing);
  game.AddActionFatigue(firer, 20, true);
  EXPECT_EQ(firer.fatigue, 120 - 50 + 50) << "work stopped, first activity";
  EXPECT_TRUE(firer.Has(kLossMark));
  EXPECT_FALSE(firer.Has(kMoraleMarkA));

  MapUnit target = UnitOf(infantry, 100);
  game.AddTargetFatigue(target, 20, true);
  // The 20 points of the hit plus 50 for the first activity at night: 100 + 20 + 50. Unlike the
  // firer, a target is marked for a morale check even well below the maximum.
  EXPECT_EQ(target.fatigue, 170);
  EXPECT_TRUE(target.Has(kLossMark) && target.Has(kMoraleMarkA) && target.Has(kRecoveryMark));

  MapUnit ship = UnitOf(ships, 100);
  game.AddTargetFatigue(ship, 20, true);
  EXPECT_EQ(ship.fatigue, 120) << "a ship stops after the fatigue";
  EXPECT_FALSE(ship.Has(kRecoveryMark));

  MapUnit commander = UnitOf(leader, 0);
  game.AddTargetFatigue(commander, 20, true);
  EXPECT_EQ(commander.fatigue, 0);
  EXPECT_EQ(commander.state, 0u);
}

TEST_F(FatigueTest, CombatAmountsStayInTheirRangeAndTripleOnTheSmallScale) {
  // With a factor above 2 the draw adds to twice the base, here 20, giving 20 to 30 for a base of
  // 10.
  game.GetPdtTable()->casualty.combatFatigue = 3.0;
  ReseedRandom(11, Draw::General);
  for (int i = 0; i < 200; ++i) {
    const int amount = game.CombatFatigueAmount(10);
    EXPECT_GE(amount, 20);
    EXPECT_LT(amount, 20 + 11);
  }
  game.GetPdtTable()->casualty.combatFatigue = 1.0;  // a factor below 2 draws downward
  ReseedRandom(5, Draw::General);
  const int lowered = game.CombatFatigueAmount(10);
  EXPECT_GT(lowered, 10);
  EXPECT_LE(lowered, 20);
  // An extreme factor that would push the amount far below zero, to show that the base is the
  // floor.
  game.GetPdtTable()->casualty.combatFatigue = -1000.0;
  ReseedRandom(5, Draw::General);
  EXPECT_EQ(game.CombatFatigueAmount(10), 10) << "never below the base";
  game.GetPdtTable()->casualty.combatFatigue = 1.0;
  game.scaleSwitch = 1;
  // The same seed as for lowered repeats its draw, so the small scale must give exactly three
  // times that amount, not just a value in a tripled range.
  ReseedRandom(5, Draw::General);
  EXPECT_EQ(game.CombatFatigueAmount(10), 3 * lowered);
}

TEST_F(FatigueTest, NightWorkAndTheStatedNegativeFatigue) {
  game.ruleFlags = {OptionalRule::NightMovementFatigue};
  MapUnit unit = UnitOf(infantry, 20);
  game.NightWorkFatigue(unit, false, false);
  EXPECT_EQ(unit.fatigue, 20) << "by day";
  game.NightWorkFatigue(unit, true, false);
  EXPECT_EQ(unit.fatigue, -30) << "stopping work at night rests 50 points, below 0";
  game.NightWorkFatigue(unit, true, true);
  EXPECT_EQ(unit.fatigue, 20);

  int checked = 0;
  int recovered = 0;
  unit.fatigue = -30;
  // No seed is set, so the result has to hold whatever is drawn: negative fatigue goes to 0 and
  // the unit counts as fully recovered.
  game.RecoverFatigue(unit, checked, recovered, false);
  EXPECT_EQ(unit.fatigue, 0) << "the next recovery brings it to 0";
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(recovered, 1);
}

// The recovery at the start of the Movement phase, on units placed on a map.
class FatigueRecoveryTest : public ::testing::Test {
protected:
  FatigueRecoveryTest() {
    // The day rate of 10 gives a recovery of 0 to 21 points. The siege value of 30 is what an
    // isolated unit gains in the phase test below.
    builder.Parameters([](PdtTable& table) {
      table.fatigue.maxFatigue = 1000;
      table.fatigue.dayRecovery = 10;
      table.fatigue.nightRecovery = 5;
      table.siege.fatigue = 30;
    });
  }
  GameBuilder builder;
};

TEST_F(FatigueRecoveryTest, RecoveryTakesOffUpToTwiceTheRatePlusOneAndHalvesUnderSiege) {
  builder.Unit(oob::kSpearmen, {1, 1}).Unit(oob::kArchers, {1, 1}, {.state = kIsolated});
  const auto game = builder.Build();
  game->turnState.date.hour = 12;
  for (int seed = 1; seed <= 60; ++seed) {
    MapUnit& free = game->unitStacks[1][1].Head()->value;
    MapUnit& isolated = game->unitStacks[1][1].Head()->next->value;
    // Both values are reset each round, since the previous seed's recovery has already been taken
    // off.
    free.fatigue = 500;
    isolated.fatigue = 500;
    // The stream is seeded, read once, then seeded again, so that RecoverFatigue meets the very
    // draw the expected value is computed from. This relies on the recovery using the first number
    // of the General stream.
    ReseedRandom(seed, Draw::General);
    const double draw = RandomFraction(Draw::General);
    ReseedRandom(seed, Draw::General);
    int checked = 0;
    int recovered = 0;
    game->RecoverFatigue(free, checked, recovered, true);
    // 22 is twice the day rate plus 2; cutting off the fraction leaves 0 to 21. A draw of 0.5
    // takes 11 points off the free unit and 5 off the isolated one.
    const int points = static_cast<int>(draw * 22);
    EXPECT_EQ(free.fatigue, 500 - points);
    EXPECT_LE(points, 21);
    ReseedRandom(seed, Draw::General);
    // The siege argument is true for both units, but only the isolated one is halved.
    game->RecoverFatigue(isolated, checked, recovered, true);
    EXPECT_EQ(isolated.fatigue, 500 - points / 2) << "halved, rounded down";
  }
}

TEST_F(FatigueRecoveryTest, ThePhaseReportsTheUnitsThatRecoveredAll) {
  builder.Unit(oob::kSpearmen, {1, 1})
      .Unit(oob::kArchers, {1, 1}, {.state = kRecoveryMark})
      .Unit(oob::kBorderHorse, {3, 3}, {.state = kRouted})
      .Unit(oob::kSappers, {5, 5}, {.state = kIsolated})
      .Unit(oob::kMilitia, {7, 7});
  const auto game = builder.Build();
  game->turnState.date.hour = 12;
  // Positions count from 1 at the head of the stack. The walk has no end check, so the hex must
  // hold at least n units. The reference lets the test set fatigue on the unit in place.
  auto unitAt = [&](HexCoor hex, int n) -> MapUnit& {
    UnitNode* node = game->unitStacks[hex.x][hex.y].Head();
    while (--n > 0) node = node->next;
    return node->value;
  };
  unitAt({1, 1}, 1).fatigue = 1;  // any draw but 0 recovers it fully
  unitAt({1, 1}, 2).fatigue = 100;
  unitAt({3, 3}, 1).fatigue = 100;
  unitAt({5, 5}, 1).fatigue = 0;
  unitAt({7, 7}, 1).fatigue = 100;
  ReseedRandom(3, Draw::General);
  CharString report;
  LinkedList<HexCoor> changed;
  game->FatigueRecoveryPhase(report, changed, true);
  // Only the spearmen count as checked; the marked, routed, isolated and opposing units are left
  // out of both numbers.
  EXPECT_EQ(report.str(), "***** 1 units recovered all fatigue out of 1 units checked *****\n");
  EXPECT_EQ(unitAt({1, 1}, 2).fatigue, 100) << "active this turn: no recovery";
  EXPECT_FALSE(unitAt({1, 1}, 2).Has(kRecoveryMark)) << "the mark is cleared";
  EXPECT_EQ(unitAt({3, 3}, 1).fatigue, 100) << "routed";
  EXPECT_EQ(unitAt({5, 5}, 1).fatigue, 30) << "isolated under siege";
  EXPECT_EQ(unitAt({7, 7}, 1).fatigue, 100) << "the other side";
  // The list holds the hex of the recovered unit alone. The sappers' hex is absent although their
  // fatigue rose.
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.Head()->value, HexCoor(1, 1));
}

}  // namespace
