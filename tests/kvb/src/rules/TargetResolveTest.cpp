/*
 * Plays out fires from start to finish and checks the losses, the report text and what the fire
 * leaves behind in the game. Most tests build a game, set the side to move and the damage at the
 * target's distance, call ResolveFire, and then compare the report with the stacks, loss counts,
 * supply points or bridges. The general generator is seeded where draws matter, but the loss of a
 * fire is drawn from a seed made out of the situation, so the same setup gives the same loss. The
 * remaining tests call single steps directly, such as the ammunition check, the leader check,
 * facing and scatter.
 */
#include "kvb/src/rules/Target.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace fire;

// The archers fire at the militia two hexes away, with the longbow's damage at x1.50.
struct ArcheryGame {
  // The game is complete once constructed. A test that wants other rules or tables changes them
  // through the game before it calls Fire.
  explicit ArcheryGame(UnitSetup target = {}) {
    builder.Parameters(LinesOfMen);
    builder.Unit(oob::kArchers, kFirer).Unit(oob::kMilitia, kTarget, target);
    game = builder.Build();
    game->turnState.side = 0;
    (*game->softDamage)[kLongbow][0][2] = 1.5;
    // This settles the general draws before a test begins; a test that needs another seed must set
    // it after construction.
    ReseedRandom(7, Draw::General);
  }
  // This looks the unit up afresh on each call and needs it to be there: once the target is
  // eliminated the head is null and this must not be called.
  MapUnit& TargetUnit() { return game->unitStacks[kTarget.x][kTarget.y].Head()->value; }
  // The archers are position 1 of their stack, and the militia is position 1 of the target hex.
  // The ammunition text goes into the ammo member and not into the returned report.
  std::string Fire() {
    const int positions[] = {1};
    return game->ResolveFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y, positions, 1, 1, ammo).str();
  }

  FixedWeek week;
  // Members are destroyed from last to first, so the game goes before the builder it depends on.
  // Moving the game above the builder would turn that round.
  GameBuilder builder;
  std::unique_ptr<Control> game;
  CharString ammo;
};

// Losses are booked under the side that suffers them, so the archers' fire shows up under side 1.
int MenLost(Control& game, int side) { return game.lossCounts.At(LossKind::Infantry, side); }

}  // namespace

TEST(StochasticDivide, DividesAndRoundsByChanceAndNeverByZero) {
  struct Case {
    int a, b, low, high;
  } const cases[] = {
      {10, 5, 2, 2}, {7, 2, 3, 4}, {0, 3, 0, 0}, {10, 0, 10, 10}, {10, -4, 10, 10}, {2, 50, 0, 1},
  };
  // The bounds hold whatever is drawn: 7 / 2 may give 3 or 4, and 2 / 50 gives 0 or now and then
  // 1. A divisor of 0 or less hands back the first number unchanged. The fixed seed keeps a
  // failure repeatable.
  ReseedRandom(3, Draw::General);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
    for (int i = 0; i < 20; ++i) {
      const int q = Target::StochasticDivide(c.a, c.b);
      EXPECT_GE(q, c.low);
      EXPECT_LE(q, c.high);
    }
  }
}

TEST(ResolveFire, DirectFireBooksTheDrawnLossAndReportsIt) {
  ArcheryGame fire;
  const int before = fire.TargetUnit().strength;
  const std::string report = fire.Fire();
  const int loss = before - fire.TargetUnit().strength;
  // The value 216 comes from an effective strength of 180 times 1.5, which is 270, less 20
  // percent. The loss is taken from the change in strength, so report and stack must agree.
  EXPECT_EQ(report, "Loss of " + std::to_string(loss) + " to " + fire.TargetUnit().item->Name().str() +
                        "\nRange = 2\n\nFire =  216\n");
  EXPECT_GT(loss, 0);
  EXPECT_EQ(MenLost(*fire.game, 1), loss);
  EXPECT_TRUE(fire.game->unitStacks[kFirer.x][kFirer.y].Head()->value.Has(kFired));
  EXPECT_EQ(fire.ammo.str(), "");  // infantry keeps its ammunition before turn 5
}

// The name hash of this target lies just below the largest int: the seed's sum wraps
// round instead of overflowing.
TEST(ResolveFire, ATargetNameHashingNearTheTopStillSeedsTheFire) {
  FixedWeek week;
  GameBuilder builder;
  // The added line becomes the fifth unit of the second company, which the path 2.5 below picks as
  // the target.
  builder.OrderOfBattle(OrderOfBattleWith(Company::Second, "\tU 600 2 T 9 0 9 0 3 6 2 0 Fenwick brmfaaa\n"))
      .Parameters(LinesOfMen).Unit(oob::kArchers, kFirer).Unit("2.5", kTarget);
  std::unique_ptr<Control> game = builder.Build();
  game->turnState.side = 0;
  (*game->softDamage)[kLongbow][0][2] = 1.5;
  const int positions[] = {1};
  CharString ammo;
  const std::string report = game->ResolveFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y, positions, 1, 1, ammo).str();
  // Finding the text at position 0 means the report begins with it; the size of the loss is left
  // open.
  EXPECT_EQ(report.rfind("Loss of ", 0), 0u) << report;
}

TEST(ResolveFire, TheSameFireInTheSameSituationDrawsTheSameLoss) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    ArcheryGame fire;
    // This has to follow the construction, which seeds the same generator with 7 and would
    // otherwise give both runs the same general draws.
    ReseedRandom(100 + run, Draw::General);  // the general generator does not decide the loss
    const std::string report = fire.Fire();
    if (run == 0) first = report;
    EXPECT_EQ(report, first);
  }
}

TEST(ResolveFire, VerboseReportAddsTheHeaderAndTheLossRange) {
  ArcheryGame fire;
  fire.game->verboseReports = true;
  const std::string report = fire.Fire();
  EXPECT_EQ(report.rfind("Target: ", 0), 0u) << report;
  // 216 at 4 to 20 per mille: 0.864 to 4.32 men; the seed draws 2.
  EXPECT_NE(report.find("\nFire =  216\nPossible losses: 0 (0.27%), 1-4 (98.25%), 5 (1.48%); Rolled: 2"),
            std::string::npos)
      << report;
}

TEST(ResolveFire, OnMapResultsGiveOneShortLine) {
  ArcheryGame fire;
  // The short line drops the target's name, the range and the fire value, and says "Man" for a
  // loss of one.
  fire.game->onMapResults = true;
  const int before = fire.TargetUnit().strength;
  const std::string report = fire.Fire();
  const int loss = before - fire.TargetUnit().strength;
  EXPECT_EQ(report, std::to_string(loss) + (loss == 1 ? " Man" : " Men"));
}

TEST(ResolveFire, ARemnantLostOnTheLargeScaleBooksItsWholeStrength) {
  // 216 x 5 / 1000 is 1.08, so one man is drawn out of the two. The last man does not fight on:
  // the unit is removed.
  ArcheryGame fire({.strength = 2});
  fire.game->GetPdtTable()->casualty.fireLow = 5;  // 216 x 5 per mille: at least one man
  fire.game->GetPdtTable()->casualty.fireHigh = 5;
  const std::string report = fire.Fire();
  EXPECT_EQ(report, "Loss of 1 to " + std::string("Fenwick Militia") + "\n*** Target unit was eliminated ***\nRange = 2\n\nFire =  216\n")
      << report;
  EXPECT_EQ(fire.game->unitStacks[kTarget.x][kTarget.y].Head(), nullptr);
  // The report speaks of the 1 man drawn, while the loss count takes the full 2, as the whole unit
  // has gone.
  EXPECT_EQ(MenLost(*fire.game, 1), 2);
}

TEST(ResolveFire, ArtilleryAtAnEmptyHexMissesAndStillSpendsSupply) {
  FixedWeek week;
  GameBuilder builder;
  builder.Parameters(LinesOfMen).Unit(oob::kMangonel, kFirer);
  std::unique_ptr<Control> game = builder.Build();
  game->turnState.side = 0;
  game->supplyPoints[0] = 10;
  const int positions[] = {1};
  CharString ammo;
  EXPECT_EQ(game->ResolveFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y, positions, 1, 1, ammo).str(), "Miss");
  // The cost in supply is the gun unit's strength, one point for each piece, and it is paid
  // although nothing was hit.
  EXPECT_EQ(game->supplyPoints[0], 10 - game->unitStacks[kFirer.x][kFirer.y].Head()->value.strength);
  EXPECT_TRUE(game->unitStacks[kFirer.x][kFirer.y].Head()->value.Has(kFired));
}

TEST(ResolveFire, AGunTargetWithoutMenPerGunTakesTheLossUndivided) {
  FixedWeek week;
  GameBuilder builder;
  builder.Parameters(LinesOfMen).Parameters([](PdtTable& t) {
    // With 0 men per gun the loss cannot be divided into pieces, so the number drawn is taken as
    // guns, just as StochasticDivide hands back its first number for a divisor of 0.
    t.artilleryCombat.fire = 0;
    t.casualty.fireLow = 5;
    t.casualty.fireHigh = 5;
  });
  // The sides are swapped here: the militia stands on the firers' hex and must face Up to have the
  // guns in its front, and side 1 is the one to move.
  builder.Unit(oob::kMilitia, kFirer, {.facing = HexDirection::Up}).Unit(oob::kMangonel, kTarget, {.strength = 2});
  std::unique_ptr<Control> game = builder.Build();
  game->turnState.side = 1;
  // The damage is set for the militia's own weapon and load, and in both the soft and the hard
  // table, so the result does not hang on which one a gun target uses.
  const MapUnit& militia = game->unitStacks[kFirer.x][kFirer.y].Head()->value;
  (*game->softDamage)[militia.item->WeaponId()][militia.load][2] = 1.5;
  (*game->hardDamage)[militia.item->WeaponId()][militia.load][2] = 1.5;
  const int positions[] = {1};
  CharString ammo;
  const std::string report = game->ResolveFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y, positions, 1, 1, ammo).str();
  // Each man of the loss is a piece: the two guns are gone.
  EXPECT_NE(report.find("Loss of 2 to "), std::string::npos) << report;
  EXPECT_EQ(game->unitStacks[kTarget.x][kTarget.y].Head(), nullptr);
}

TEST(AmmoCheck, InfantryHoldsOutFourTurnsThenRunsLowThenOut) {
  struct Case {
    int turn;
    std::uint32_t state;
    std::uint32_t after;
    const char* report;
  } const cases[] = {
      {1, 0, 0, ""},
      {5, 0, kLowAmmo, "1 firing unit with low ammunition\n"},
      {5, kLowAmmo, kNoAmmo, "1 firing unit out of ammunition\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    ArcheryGame fire;
    // With a sure roll the turn and the earlier state alone decide: on turn 1 nothing happens, on
    // turn 5 a full unit runs low, and a unit already low runs out.
    fire.game->GetPdtTable()->ammoLoss.infantry.fill(1000);  // every roll is within the threshold
    fire.game->turnState.turn = c.turn;
    MapUnit& archers = fire.game->unitStacks[kFirer.x][kFirer.y].Head()->value;
    archers.state |= c.state;
    const int positions[] = {1};
    EXPECT_EQ(fire.game->MarkFired(kFirer.x, kFirer.y, positions, 1).str(), c.report);
    // Both bits are compared together, so a unit that runs out must also have lost its kLowAmmo
    // mark.
    EXPECT_EQ(archers.state & (kLowAmmo | kNoAmmo), c.after);
  }
}

TEST(LeaderLossCheck, WoundsWithinTheWoundThresholdAndKillsALeaderLeftAlone) {
  // The first row has both thresholds at 1000 and expects a wound, so the wound is tested before
  // the kill. With both at 0 the leader falls if he is left alone and is unhurt otherwise.
  struct Case {
    int wound, kill;
    bool alone;
    const char* prefix;
    int kind;  // of the withdrawn record: 0 killed, 1 wounded
  } const cases[] = {
      {1000, 1000, false, "Wounded: ", 1},
      {0, 1000, false, "Killed: ", 0},
      {0, 0, true, "Killed: ", 0},
      {0, 0, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    FixedWeek week;
    GameBuilder builder;
    builder.Unit(oob::kMorrow, kTarget);
    std::unique_ptr<Control> game = builder.Build();
    game->GetPdtTable()->leaderLoss.fireWound.fill(c.wound);
    game->GetPdtTable()->leaderLoss.fireKill.fill(c.kill);
    const std::string name = game->unitStacks[kTarget.x][kTarget.y].Head()->value.item->Name().str();
    const std::string text = game->LeaderLossCheck(kTarget.x, kTarget.y, c.alone).str();
    // An empty prefix marks the row where nothing happens, and its record kind is then not looked
    // at.
    const bool hit = *c.prefix != '\0';
    EXPECT_EQ(text, hit ? std::string(c.prefix) + name + "\n" : "");
    EXPECT_EQ(game->unitStacks[kTarget.x][kTarget.y].Head() == nullptr, hit);
    // This stops the test on a wrong count, as the record read below would otherwise be missing.
    ASSERT_EQ(game->withdrawnUnits.Count(), hit ? 1 : 0);
    if (hit) {
      EXPECT_EQ(game->withdrawnUnits.Head()->value.value, c.kind);
    }
  }
}

// Each leader rolls at the place he held when the fire struck: a casualty above him does
// not change his roll. The wound threshold of the second leader's nation is raised until
// he is hit, with the first leader unhurt and with him wounded; both give the same roll.
TEST(LeaderLossCheck, ACasualtyDoesNotChangeTheRollOfTheLeadersBelow) {
  // Answers the lowest halved threshold that hits the second leader, which is his roll. The
  // thresholds climb by 2, so their halves climb by 1 and no roll is skipped.
  const auto rollOfSecond = [](int firstWound) {
    for (int wound = 2; wound <= 40; wound += 2) {  // half of it counts for a leader on foot
      // Each try needs a game of its own: a leader hit in one try has left the stack, and the same
      // starting situation is what makes the roll repeat.
      FixedWeek week;
      GameBuilder builder;
      builder.Unit(oob::kVane, kTarget).Unit(oob::kMorrow, kTarget);
      std::unique_ptr<Control> game = builder.Build();
      LeaderLossValues& values = game->GetPdtTable()->leaderLoss;
      // The largest threshold tried, 40, has this base of 20 as its half.
      values.base = 20;
      const int first = game->unitStacks[kTarget.x][kTarget.y].Head()->value.item->Nation();
      const int second = game->unitStacks[kTarget.x][kTarget.y].At(2)->value.item->Nation();
      values.fireWound.fill(0);
      values.fireKill.fill(0);
      // Thresholds belong to nations, so the two leaders must be of different ones; with a shared
      // nation the next line would overwrite the first leader's value.
      values.fireWound[first] = firstWound;
      values.fireWound[second] = wound;
      const std::string text = game->LeaderLossCheck(kTarget.x, kTarget.y, false).str();
      if (text.find("Morrow") != std::string::npos) return wound / 2;
    }
    return 0;
  };
  const int unhurtAbove = rollOfSecond(0);
  // A result of 0 means the second leader was never hit. Without this check two such results would
  // compare equal and prove nothing.
  EXPECT_GT(unhurtAbove, 0);
  EXPECT_EQ(rollOfSecond(1000), unhurtAbove);
}

TEST(FacingToward, TurnsTheLeastWayUntilTheFrontHoldsTheSide) {
  using D = HexDirection;
  // A front holds the side faced and the next one clockwise. To bring DownRight into it a unit
  // facing Up turns one step, to UpRight, whose front is UpRight and DownRight. A unit without a
  // facing keeps none. Both sides are the same in each row, so a target lying between two sides is
  // not tried here.
  struct Case {
    D s1, s2, facing, expected;
  } const cases[] = {
      {D::Up, D::Up, D::Up, D::Up},                // already in front
      {D::UpRight, D::UpRight, D::Up, D::Up},      // the front's second side
      {D::Down, D::Down, D::Up, D::DownRight},     // clockwise is as near and tested after
      {D::UpLeft, D::UpLeft, D::Up, D::UpLeft},    // one step counter-clockwise
      {D::DownRight, D::DownRight, D::Up, D::UpRight},
      {D::Up, D::Up, D::None, D::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing.Name().str() + " to " + c.s1.Name().str());
    EXPECT_EQ(Target::FacingToward(c.s1, c.s2, c.facing), c.expected);
  }
}

TEST(TurnToFaceTarget, TurnsOnlySkirmishers) {
  FixedWeek week;
  GameBuilder builder;
  // Four hexes straight down the column, so the target lies on the Down side. Turning from Up, the
  // archers end at DownRight, as in the FacingToward row for that side, and the spearmen stay as
  // they are.
  const HexCoor below{kTarget.x, kTarget.y + 4};
  builder.Unit(oob::kArchers, kTarget, {.state = kSkirmish}).Unit(oob::kSpearmen, kTarget);
  std::unique_ptr<Control> game = builder.Build();
  const int positions[] = {1, 2};
  game->TurnToFaceTarget(positions, 2, kTarget.x, kTarget.y, below.x, below.y);
  const UnitNode* archers = game->unitStacks[kTarget.x][kTarget.y].Head();
  EXPECT_EQ(archers->value.facing.Bits(), HexDirection::DownRight.Value());
  EXPECT_EQ(archers->next->value.facing.Bits(), HexDirection::Up.Value());
}

TEST(ResolveFire, FireAtAHexOfLeadersOnlyMayCheckThemForLoss) {
  // Both runs use the same fire, seed and thresholds, so the leader must fall in both and the text
  // alone may differ.
  for (const bool onMap : {false, true}) {
    SCOPED_TRACE(onMap);
    FixedWeek week;
    GameBuilder builder;
    builder.Parameters(LinesOfMen).Parameters([](PdtTable& t) {
      t.casualty.fireLow = 1000;  // a loss of the whole fire value: a leader check is all but sure
      t.casualty.fireHigh = 1000;
      t.leaderLoss.fireWound.fill(1000);
    });
    builder.Unit(oob::kArchers, kFirer).Unit(oob::kMorrow, kTarget);
    std::unique_ptr<Control> game = builder.Build();
    game->turnState.side = 0;
    (*game->softDamage)[kLongbow][0][2] = 1.5;
    game->onMapResults = onMap;
    ReseedRandom(7, Draw::General);
    const std::string name = game->unitStacks[kTarget.x][kTarget.y].Head()->value.item->Name().str();
    const int positions[] = {1};
    CharString ammo;
    const std::string report = game->ResolveFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y, positions, 1, 1, ammo).str();
    // On the map the check's heading and the detail are left out; the casualty stays.
    EXPECT_EQ(report, onMap ? "Wounded: " + name + "\n"
                            : "Fire caused check for leader loss\nWounded: " + name + "\nRange = 2\nFire =  216\n");
    EXPECT_EQ(game->unitStacks[kTarget.x][kTarget.y].Head(), nullptr);
  }
}

TEST(ResolveFire, GunsFireThroughTheTargetAtTheUnitsBehindAtMinusFifty) {
  FixedWeek week;
  GameBuilder builder;
  builder.Parameters(LinesOfMen);
  builder.Unit(oob::kMangonel, kFirer).Unit(oob::kMilitia, kTarget).Unit(oob::kMilitia, kTarget, {.state = kBlock});
  std::unique_ptr<Control> game = builder.Build();
  game->turnState.side = 0;
  game->ruleFlags.Set(OptionalRule::ColumnPassThroughFire);  // the block behind is reached
  game->verboseReports = true;
  (*game->softDamage)[kMangonel][0][2] = 10.0;
  ReseedRandom(7, Draw::General);
  const int positions[] = {1};
  CharString ammo;
  const std::string report = game->ResolveFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y, positions, 1, 1, ammo).str();
  // Counts how often a text occurs; the search starts again one character after each find, so it
  // always moves on and ends.
  const auto occurrences = [&](const std::string& text) {
    int n = 0;
    for (std::size_t at = report.find(text); at != std::string::npos; at = report.find(text, at + 1)) ++n;
    return n;
  };
  // Each of the two fires writes its own range line, but the pass-through note belongs to the
  // second alone.
  EXPECT_EQ(occurrences("Range = 2\n"), 2) << report;
  EXPECT_EQ(occurrences("(Pass-through fire: -50%)"), 1) << report;
  // The units behind take the guns' fire with 50 percent off the additive sum.
  EXPECT_NE(report.find("Total additive modifiers:  -70%\t6\n     (Pass-through fire: -50%)"), std::string::npos)
      << report;
}

// A leader above the chosen target falls to the guns' fire: the stack grows shorter, yet
// each unit is fired at once, and the chosen target stays the primary one.
TEST(ResolveFire, PassThroughFireReachesEachUnitOnceWhenALeaderFalls) {
  FixedWeek week;
  GameBuilder builder;
  builder.Parameters(LinesOfMen).Parameters([](PdtTable& t) {
    t.casualty.fireLow = 1000;  // the loss is the fire value: a leader check is all but sure
    t.casualty.fireHigh = 1000;
    t.leaderLoss.fireWound.fill(1000);
  });
  // The loss equals the fire value, so the militia get 5000 men each: both survive the fire, and
  // their remaining strength shows how often and how hard each was hit.
  builder.Unit(oob::kMangonel, kFirer)
      .Unit(oob::kMorrow, kTarget)
      .Unit(oob::kMilitia, kTarget, {.strength = 5000})
      .Unit(oob::kMilitia, kTarget, {.strength = 5000, .state = kBlock});
  std::unique_ptr<Control> game = builder.Build();
  game->turnState.side = 0;
  game->ruleFlags.Set(OptionalRule::ColumnPassThroughFire);
  (*game->softDamage)[kMangonel][0][2] = 500.0;
  ReseedRandom(7, Draw::General);
  const int positions[] = {1};
  CharString ammo;
  const std::string report = game->ResolveFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y, positions, 1, 1, ammo).str();
  const LinkedList<MapUnit>& stack = game->unitStacks[kTarget.x][kTarget.y];
  // The positions read below count within the shortened stack: with the leader gone, the militia
  // is 1 and the block is 2. A wrong count must stop the test here.
  ASSERT_EQ(stack.Count(), 2) << report;  // the leader is gone
  std::size_t fires = 0;
  for (std::size_t at = report.find("Range = "); at != std::string::npos; at = report.find("Range = ", at + 1)) ++fires;
  EXPECT_EQ(fires, 2u) << report;
  // From a value of 1000, 20 percent off leaves 800. For the block the further 50 percent make it
  // 70 off, which leaves 300, and half as much again for its formation gives 450.
  EXPECT_EQ(stack.At(1)->value.strength, 5000 - 800);
  EXPECT_EQ(stack.At(2)->value.strength, 5000 - 450);  // the block behind, at -50% and +50% for its block
}

TEST(ScatterHex, MovesAtMostTwoHexesAndNeverOffTheMap) {
  FixedWeek week;
  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Build();
  ReseedRandom(11, Draw::General);
  // The hex (0, 0) is a corner of the map, where many of the moves would lead off it.
  for (const HexCoor start : {HexCoor{5, 5}, HexCoor{0, 0}, HexCoor{11, 9}}) {
    for (int i = 0; i < 30; ++i) {
      // ScatterHex moves the hex it is given, so a copy is passed and the start is kept for
      // measuring the distance.
      HexCoor hex = start;
      game->ScatterHex(hex);
      EXPECT_TRUE(game->grid.IsOnMap(hex.x, hex.y));
      EXPECT_LE(HexDistance(start.x, start.y, hex.x, hex.y), 2);
    }
  }
}

TEST(PickRandomUnit, PicksOnlyCombatUnits) {
  FixedWeek week;
  GameBuilder builder;
  // The leader lies above the militia, so taking the first unit of the stack would be wrong. The
  // firers' hex holds a leader alone, which must give null, as must a hex off the map.
  builder.Unit(oob::kMorrow, kTarget).Unit(oob::kMilitia, kTarget).Unit(oob::kMorrow, kFirer);
  std::unique_ptr<Control> game = builder.Build();
  ReseedRandom(5, Draw::General);
  const UnitNode* picked = game->PickRandomUnit(kTarget.x, kTarget.y);
  ASSERT_NE(picked, nullptr);
  EXPECT_FALSE(picked->value.IsLeader());
  EXPECT_EQ(game->PickRandomUnit(kFirer.x, kFirer.y), nullptr);
  EXPECT_EQ(game->PickRandomUnit(-1, 3), nullptr);
}

TEST(ResolveFire, GunsAtAnEmptyBridgeHexDamageOrDestroyTheBridge) {
  // The fire does 8 points of damage: 1000 goes down to 992, while 4 is less than the damage and
  // ends at 0, not below it.
  struct Case {
    int value;
    int left;
    std::string line;
  } const cases[] = {
      {1000, 992, "8 damage to Bridge\n"},
      {4, 0, "Bridge destroyed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FixedWeek week;
    GameBuilder builder;
    builder.Parameters(LinesOfMen).Parameters([](PdtTable& t) {
      t.casualty.fireLow = 500;  // half the fire value of 16: 8 points of damage
      t.casualty.fireHigh = 500;
    });
    builder.Unit(oob::kMangonel, kFirer);
    std::unique_ptr<Control> game = builder.Build();
    game->turnState.side = 0;
    (*game->hardDamage)[kMangonel][0][2] = 10.0;
    game->bridges[kTarget.x][kTarget.y] = HexBridge{DirectionSet(HexDirection::Up.Value()), c.value};
    const int positions[] = {1};
    CharString ammo;
    const std::string report = game->ResolveFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y, positions, 1, 1, ammo).str();
    // The bridge's line must open the report; what follows it is left open.
    EXPECT_EQ(report.substr(0, c.line.size()), c.line) << report;
    EXPECT_EQ(game->bridges[kTarget.x][kTarget.y].value, c.left);
    EXPECT_TRUE(game->unitStacks[kFirer.x][kFirer.y].Head()->value.Has(kFired));
  }
}

TEST(ResolveFire, GoldenVerboseReport) {
  // The whole text is compared, tabs and blank lines included, so a change of wording, of the
  // modifiers or of the drawn numbers fails here. The strength of 200 counts as 180, times 1.5 is
  // 270, less 20 percent is 216.
  ArcheryGame fire;
  fire.game->verboseReports = true;
  EXPECT_EQ(fire.Fire(),
            "Target: Fenwick Militia\n"
            "============================\n"
            "> Firing: Holt Archers  (Strength:200, Weapon: Longbow; Load: Bodkin Arrow)\n"
            "     Effective firing strength: \t\t180\n"
            "     Weapon damage: x1.50 (soft)\t270\n"
            "     Total additive modifiers:  -20%\t216\n"
            "     (Enfiladed modifier: +0%)\n"
            "     (Low Quality modifier: -20%)\n"
            "     Final Fire Value:\t\t\t[216]\n"
            "\n"
            "Loss of 2 to Fenwick Militia\n"
            "Range = 2\n"
            "\n"
            "Fire =  216\n"
            "Possible losses: 0 (0.27%), 1-4 (98.25%), 5 (1.48%); Rolled: 2\n");
}

TEST(ResolveFire, OptionalFireResultsTakeTheMeanOfTheSeedAndItsComplement) {
  int losses[2] = {};
  for (int optional = 0; optional < 2; ++optional) {
    // A new game for each run starts from the same situation, so both runs share the first draw of
    // 2. With the option on, 4 or 5 as the second draw gives 3 either way, since the half is
    // dropped.
    ArcheryGame fire;
    if (optional) fire.game->ruleFlags.Set(OptionalRule::OptionalFireResults);
    const int before = fire.TargetUnit().strength;
    fire.Fire();
    losses[optional] = before - fire.TargetUnit().strength;
  }
  EXPECT_EQ(losses[0], 2);
  EXPECT_EQ(losses[1], 3);  // (2 + the complement's draw, 4 or 5) / 2
}

TEST(SetCurrentFire, KeepsTheTargetAndTheFirstNonLeaderFiring) {
  ArcheryGame fire;
  const int positions[] = {1};
  // The last argument is the target's position in its stack. The militia is alone there, so
  // position 2 below finds no unit and the kept target must end without an item, not keep the one
  // from this call.
  fire.game->SetCurrentFire(positions, 1, kFirer.x, kFirer.y, kTarget.x, kTarget.y, 1);
  EXPECT_EQ(fire.game->currentFiringUnit.item, fire.game->unitStacks[kFirer.x][kFirer.y].Head()->value.item);
  EXPECT_EQ(fire.game->currentTargetUnit.item, fire.TargetUnit().item);
  fire.game->SetCurrentFire(positions, 1, kFirer.x, kFirer.y, kTarget.x, kTarget.y, 2);
  EXPECT_EQ(fire.game->currentTargetUnit.item, nullptr);
}

// A ridge between the hexes: the bows see nothing over it, the mangonel lobs its stones over.
TEST(ResolveFire, DirectFireWithoutLineOfSightDoesNothing) {
  struct Case {
    const char* what;
    // One unit that needs to see the target is enough to refuse the whole fire: the mangonel alone
    // may shoot, but not together with the archers.
    std::vector<int> positions;
    bool refused;
  } const cases[] = {
      {"the archers", {1}, true},
      {"the archers with the mangonel", {1, 2}, true},
      {"the mangonel fires indirect", {2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArcheryGame fire;
    fire.builder.Unit(oob::kMangonel, kFirer);
    // ArcheryGame has already built a game without the mangonel, so it is replaced by a second
    // one. The side set by its constructor belonged to the first game and has to be set again.
    fire.game = fire.builder.Build();
    fire.game->turnState.side = 0;
    // The hex just above the firers lies between them and the target two hexes up.
    fire.game->grid.Cell(kFirer.x, kFirer.y - 1).level = 1;
    fire.game->supplyPoints[0] = 10;
    const std::string report = fire.game->ResolveFire(kFirer.x, kFirer.y, kTarget.x, kTarget.y, c.positions.data(),
                                                      static_cast<int>(c.positions.size()), 1, fire.ammo).str();
    EXPECT_EQ(report == "No LOS from firing unit to target", c.refused) << report;
    if (c.refused) {
      EXPECT_EQ(fire.TargetUnit().strength, 600);
    }
    // A refused fire must leave no trace: no unit selected is marked as fired and the 10 supply
    // points are untouched. The indirect fire does both.
    for (const int position : c.positions) {
      EXPECT_EQ(fire.game->unitStacks[kFirer.x][kFirer.y].At(position)->value.Has(kFired), !c.refused);
    }
    EXPECT_EQ(fire.game->supplyPoints[0] == 10, c.refused);
  }
}
