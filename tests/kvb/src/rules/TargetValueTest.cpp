/*
 * Checks how a fire value is worked out from the firer, its target and the conditions between
 * them, and which lines are written about it. The table tests build a fresh game for each row, put
 * one unit on the firing hex and one on the target hex, apply the row's change and only then make
 * the call under test. FireValue returns the number and leaves its account in the game's
 * targetHeader, while TerrainModifiers returns an additive percent and leaves its account in
 * fireNotes. Both texts live in the game object, so the larger tables empty them just before the
 * call.
 */
#include "kvb/src/rules/Target.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace {

using namespace fire;

// One fire and its expected outcome. The two UnitSetup fields set the counters up as they are
// placed; change then alters the finished game, for conditions a setup does not give here, such as
// the side to move, the weather or an optional rule.
struct FireValueCase {
  const char* what;
  const char* firerPath;
  const char* targetPath;
  UnitSetup firer;
  UnitSetup target;
  std::function<void(Control&)> change;
  // Percent handed to FireValue by the caller. It is added to the firer's own quality and fatigue
  // percents before anything is multiplied.
  int additivePercent;
  int value;
  std::string line;  // a line the report must hold
};

// Archers of other kinds (first company, 1.9 on): some that fire on the move, veterans,
// horse archers whose bows reach every way but weaker outside their front.
constexpr const char* kRunningArchers = "1.9";
constexpr const char* kVeteranArchers = "1.10";
constexpr const char* kHorseBowmen = "1.11";
// The lines are appended to the first company, so their order fixes the paths 1.9 to 1.11 above.
// The second number marks the veterans (6 against 2), and the last number before the name marks
// the other two kinds (16 and 128).
const std::string kOtherArchers =
    "\tU 200 2 V 1 0 3 0 2 8 1 16 Holt Running Archers\n"
    "\tU 200 6 V 1 0 3 0 2 8 1 0 Holt Veteran Archers\n"
    "\tU 200 2 V 1 0 3 0 2 8 1 128 Holt Horse Bowmen\n";

// With the maximum set to 1000, the table's 300, 600 and 1000 fall in the medium, high and maximum
// steps, which cost 10, 20 and 40 percent.
void FirerFatigue(Control& g, int fatigue) {
  g.GetPdtTable()->fatigue.maxFatigue = 1000;
  g.unitStacks[kFirer.x][kFirer.y].Head()->value.fatigue = fatigue;
}

// The weather of the game becomes one that leaves the given percent of fire of every kind.
void Weather(Control& g, int percent) {
  WeatherPeriod weather;
  weather.fire = percent;
  weather.artilleryFire = percent;
  g.GetPdtTable()->weather.push_back(weather);
  // The period number is the table's size after the new entry went in, so it counts from one and
  // names the last entry. The entry must be pushed first.
  g.weatherPeriod = static_cast<int>(g.GetPdtTable()->weather.size());
}

}  // namespace

// Fractions are dropped at each step, so the order of the modifiers shows in the result. Moved
// archers who fire on the move go from 270 to 202 (202.5 cut), then less 20 percent to 161; the
// other order would give 162. Quality, fatigue and the caller's percent are summed first and
// applied once: -20 and -30 make -50, so 270 becomes 135, and the sum stops at -100. Modifiers for
// the target's formation come after that, on the 216.
TEST(FireValueTable, EachModifierScalesTheValueAndWritesItsLine) {
  // 200 archers fire with 180 men at x1.50: 270, less 20% for their low rating.
  const FireValueCase cases[] = {
      {"plain", oob::kArchers, oob::kMilitia, {}, {}, NoChange, 0, 216, "     Weapon damage: x1.50 (soft)\t270\n"},
      {"disordered", oob::kArchers, oob::kMilitia, {.state = kDisordered}, {}, NoChange, 0, 108,
       "     Disordered penalty: -50%\t\t135\n"},
      {"moved", oob::kArchers, oob::kMilitia, {}, {}, [](Control& g) { g.unitStacks[4][6].Head()->value.movementUsed = 2; }, 0,
       108, "     Has moved: -50%\t\t135\n"},
      {"repairing", oob::kArchers, oob::kMilitia, {.state = kRepairing}, {}, NoChange, 0, 108,
       "     Stakes/Breastworks/Repairs: -50%\t135\n"},
      {"defensive fire", oob::kArchers, oob::kMilitia, {}, {}, [](Control& g) { g.turnState.side = 1; }, 0, 108,
       "     Defensive fire: -50%\t\t135\n"},
      {"at an attacker no defensive penalty", oob::kArchers, oob::kMilitia, {}, {.state = kCommittedToAttack},
       [](Control& g) { g.turnState.side = 1; }, 0, 216, "     Final Fire Value:\t\t\t[216]\n"},
      {"additive percent", oob::kArchers, oob::kMilitia, {}, {}, NoChange, -30, 135,
       "     Total additive modifiers:  -50%\t135\n"},
      {"additive percent floors at -100", oob::kArchers, oob::kMilitia, {}, {}, NoChange, -150, 0,
       "     Final Fire Value:\t\t\t[0]\n"},
      {"the report shows the floored percent", oob::kArchers, oob::kMilitia, {}, {}, NoChange, -150, 0,
       "     Total additive modifiers:  -100%\t0\n"},
      {"skirmishers", oob::kArchers, oob::kMilitia, {}, {.strength = 200, .state = kSkirmish}, NoChange, 0, 54,
       "     Fire against skirmishers: -75%\t54\n"},
      {"column infantry", oob::kArchers, oob::kMilitia, {}, {.state = kBlock}, NoChange, 0, 270,
       "     Fire against Col/Block Inf: +25%\t270\n"},
      {"column of march and block", oob::kArchers, oob::kMilitia, {}, {.state = kBlock, .state2 = kColumnOfMarch}, NoChange, 0,
       337, "     Fire against CofM Inf: +25%\t337\n"},
      {"open order", oob::kArchers, oob::kMilitia, {}, {.state2 = kOpenOrder}, NoChange, 0, 172,
       "     Fire against OO target: -20%\t172\n"},
      {"guns at block", oob::kMangonel, oob::kMilitia, {}, {.state = kBlock}, NoChange, 0, 24,
       "     Arty against Col/Block Inf: +50%\t24\n"},
      {"density", oob::kArchers, oob::kMilitia, {}, {}, [](Control& g) {
         // The modifier applies only with this optional rule on. The militia's 600 men against a
         // limit of 600 give x1.5: 216 becomes 324.
         g.ruleFlags.Set(OptionalRule::TargetDensityModifier);
         g.GetPdtTable()->stacking.maxStacking = 600;
       }, 0, 324, "     Target density modifier: x1.500\t324\n"},
      {"density with Max Stacking 1 is skipped", oob::kArchers, oob::kMilitia, {}, {}, [](Control& g) {
         // The rule is on here too, but a limit of 1 switches the modifier off and the value stays
         // 216.
         g.ruleFlags.Set(OptionalRule::TargetDensityModifier);
         g.GetPdtTable()->stacking.maxStacking = 1;
       }, 0, 216, "     Final Fire Value:\t\t\t[216]\n"},
      {"moved, firing on the move", kRunningArchers, oob::kMilitia, {}, {},
       [](Control& g) { g.unitStacks[4][6].Head()->value.movementUsed = 2; }, 0, 161,
       "     Has moved (Fire & Move): -25%\t202\n"},
      {"veterans", kVeteranArchers, oob::kMilitia, {}, {}, NoChange, 0, 324, "     (High Quality modifier: +20%)\n"},
      {"horse bows at a target behind", kHorseBowmen, oob::kMilitia, {.facing = HexDirection::Down}, {}, NoChange, 0,
       108, "     Horse Bow fire from rear/flank: -50%\t108\n"},
      {"horse bows at a target in front", kHorseBowmen, oob::kMilitia, {}, {}, NoChange, 0, 216,
       "     Final Fire Value:\t\t\t[216]\n"},
      {"medium fatigue", oob::kArchers, oob::kMilitia, {}, {}, [](Control& g) { FirerFatigue(g, 300); }, 0, 189,
       "     (Med Fatigue modifier: -10%)\n"},
      {"high fatigue", oob::kArchers, oob::kMilitia, {}, {}, [](Control& g) { FirerFatigue(g, 600); }, 0, 162,
       "     (High Fatigue modifier: -20%)\n"},
      {"the fatigue maximum", oob::kArchers, oob::kMilitia, {}, {}, [](Control& g) { FirerFatigue(g, 1000); }, 0, 108,
       "     (Max Fatigue modifier: -40%)\n"},
      {"guns at a column of march", oob::kMangonel, oob::kMilitia, {}, {.state2 = kColumnOfMarch}, NoChange, 0, 24,
       "     Arty against CofM Inf: +50%\t24\n"},
      {"bows at limbered guns", oob::kArchers, oob::kMangonel, {}, {.state = kTravel}, NoChange, 0, 324,
       "     Fire against Limb. Arty: +50%\t324\n"},
      {"bows at guns in column of march", oob::kArchers, oob::kMangonel, {}, {.state2 = kColumnOfMarch}, NoChange, 0,
       324, "     Fire against CofM. Arty: +50%\t324\n"},
      {"bows at a ship do nothing", oob::kArchers, oob::kHeron, {}, {},
       [](Control& g) { (*g.hardDamage)[kLongbow][0][2] = 1.5; }, 0, 0, "     Final Fire Value:\t\t\t[0]\n"},
      {"bows at wagons", oob::kArchers, oob::kWagons, {}, {}, NoChange, 0, 432,
       "     Fire against Supply unit: +100%\t432\n"},
      {"rain on the bows", oob::kArchers, oob::kMilitia, {}, {}, [](Control& g) { Weather(g, 50); }, 0, 108,
       "     Weather fire modifier: x0.50\t108\n"},
      {"rain on a gun that fires indirect", oob::kMangonel, oob::kMilitia, {}, {}, [](Control& g) { Weather(g, 50); }, 0, 16,
       "     Final Fire Value:\t\t\t[16]\n"},
  };
  for (const FireValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    builder.OrderOfBattle(OrderOfBattleWith(Company::First, kOtherArchers)).Parameters(LinesOfMen);
    builder.Unit(c.firerPath, kFirer, c.firer).Unit(c.targetPath, kTarget, c.target);
    std::unique_ptr<Control> game = builder.Build();
    // The firer belongs to side 0, so this makes it fire in its own turn. Rows that set side 1
    // turn the same shot into defensive fire at half value.
    game->turnState.side = 0;
    (*game->softDamage)[kLongbow][0][2] = 1.5;
    (*game->softDamage)[kMangonel][0][2] = 10.0;
    // Runs after the defaults above so that a row can override them, and before FireValue reads
    // the game.
    c.change(*game);
    const MapUnit& firer = game->unitStacks[kFirer.x][kFirer.y].Head()->value;
    const MapUnit& target = game->unitStacks[kTarget.x][kTarget.y].Head()->value;
    game->targetHeader = CharString();
    // The range of 2 must match the last index of the damage cells filled above, since the
    // weapon's multiplier is looked up by range.
    const int value = game->FireValue(firer, target, 2, kFirer.x, kFirer.y, kTarget.x, kTarget.y, c.additivePercent);
    EXPECT_EQ(value, c.value);
    EXPECT_NE(game->targetHeader.str().find(c.line), std::string::npos) << game->targetHeader.str();
  }
}

// Guns that fire direct ignore the weather at short range: below 5 hexes on the 100-metre
// map, 10 on the 40-metre map. The springald (1.9) shoots its bolts direct.
TEST(FireValue, GunsFeelTheWeatherFromTheirLongRangeOn) {
  // The same number stands in the unit's line below and picks the row of the damage table; the two
  // must agree or the gun finds no damage of 10.
  constexpr int kSpringald = 17;
  const std::string orderOfBattle = OrderOfBattleWith(Company::First, "\tU 2 2 A 17 0 20 0 1 4 2 0 Tarrow Springald\n");
  struct Case {
    // Scale 0 is the 100-metre map and 1 the 40-metre map. Each pair of rows sits on both sides of
    // the limit: 4 and 5, then 9 and 10.
    int scale, distance;
    bool weather;
  } const cases[] = {{0, 4, false}, {0, 5, true}, {1, 9, false}, {1, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " at " + std::to_string(c.distance));
    GameBuilder builder;
    builder.OrderOfBattle(orderOfBattle).Parameters(LinesOfMen).Unit("1.9", kFirer).Unit(oob::kMilitia, kTarget);
    std::unique_ptr<Control> game = builder.Build();
    game->turnState.side = 0;
    game->scaleSwitch = c.scale;
    (*game->softDamage)[kSpringald][0][c.distance] = 10.0;
    Weather(*game, 50);
    const MapUnit& gun = game->unitStacks[kFirer.x][kFirer.y].Head()->value;
    const MapUnit& militia = game->unitStacks[kTarget.x][kTarget.y].Head()->value;
    // The range comes from the argument, not from the hexes, so the counters can stay where they
    // are while the distance varies.
    const int value = game->FireValue(gun, militia, c.distance, kFirer.x, kFirer.y, kTarget.x, kTarget.y, 0);
    // Two guns at 10 make 20, less 20 percent for quality 16; the weather's 50 percent leaves 8.
    EXPECT_EQ(value, c.weather ? 8 : 16);
    EXPECT_EQ(game->targetHeader.str().find("Weather Arty fire modifier: x0.50\t8\n") != std::string::npos, c.weather);
  }
}

// Armour stops tenths of the fire; a rating above ten stops all of it, never more.
TEST(FireValue, ArmourTakesTenthsOffAndNeverMakesTheValueNegative) {
  // The archers' 216 is the value before armour. A rating of 3 takes off 64 (30 percent is 64.8)
  // and leaves 152, while 12 would take 120 percent and is held at 100.
  struct Case {
    int armour;
    int value;
    std::string line;
  } const cases[] = {
      {3, 152, "     Target Armor rating: -30%\t\t152\n"},
      {12, 0, "     Target Armor rating: -100%\t\t0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.armour);
    // The armour rating is written into the unit's own line, and the added unit is then reached as
    // 2.5.
    const std::string mailedLine = "\tU 600 2 T 9 0 9 " + std::to_string(c.armour) + " 3 6 2 0 Fenwick Mailed Men\n";
    GameBuilder builder;
    builder.OrderOfBattle(OrderOfBattleWith(Company::Second, mailedLine)).Parameters(LinesOfMen).Unit(oob::kArchers, kFirer).Unit("2.5", kTarget);
    std::unique_ptr<Control> game = builder.Build();
    game->turnState.side = 0;
    (*game->hardDamage)[kLongbow][0][2] = 1.5;  // armour makes the target hard
    const MapUnit& archers = game->unitStacks[kFirer.x][kFirer.y].Head()->value;
    const MapUnit& mailed = game->unitStacks[kTarget.x][kTarget.y].Head()->value;
    EXPECT_EQ(game->FireValue(archers, mailed, 2, kFirer.x, kFirer.y, kTarget.x, kTarget.y, 0), c.value);
    EXPECT_NE(game->targetHeader.str().find(c.line), std::string::npos) << game->targetHeader.str();
  }
}

// The first argument is changed in place. A result of 0 is raised to 1, a divisor of 0 leaves the
// value as it was, and otherwise the fraction is dropped: 9 x 3 / 4 is 6.75 and gives 6.
TEST(ScaleAtLeastOne, RaisesToOneAndLeavesADivisorOfZero) {
  int v = 0;
  Target::ScaleAtLeastOne(v, 1, 2);
  EXPECT_EQ(v, 1);
  v = 7;
  Target::ScaleAtLeastOne(v, 3, 0);
  EXPECT_EQ(v, 7);
  v = 9;
  Target::ScaleAtLeastOne(v, 3, 4);
  EXPECT_EQ(v, 6);
}

namespace {

// One condition at the target hex, with the percent it should return and the whole text of the
// notes, which must match exactly rather than merely contain a line.
struct CoverCase {
  const char* what;
  std::function<void(Control&)> change;
  UnitSetup target;
  int percent;
  std::string notes;
};

}  // namespace

// The additive percent of a fire at the militia: flank, mounted cavalry and cover.
TEST(TerrainModifiersTable, CoverAndFlankAddTheirPercentAndNotes) {
  // The target hex is (4, 4) and the firer stands at (4, 6), so a target facing Down looks at the
  // firer and one facing Up shows its back.
  const CoverCase cases[] = {
      {"open ground, facing the firer", NoChange, {.facing = HexDirection::Down}, 0, ""},
      {"forest", [](Control& g) {
         g.grid.Cell(4, 4).terrain = TerrainType::Forest;
         g.GetPdtTable()->terrainCombat.terrain[static_cast<int>(TerrainType::Forest)] = -30;
       }, {.facing = HexDirection::Down}, -30, "     (Terrain modifiers:  -30%)\n"},
      {"uphill two levels and more", [](Control& g) {
         g.grid.Cell(4, 4).level = 3;
         g.GetPdtTable()->terrainCombat.elevation = -10;
       }, {.facing = HexDirection::Down}, -20, "     (Terrain modifiers:  -20%)\n"},
      {"a trench", [](Control& g) { g.hexFlags[4][4] = kTrenchFlag; }, {.facing = HexDirection::Down}, -50,
       "     (Terrain modifiers:  -50%)\n"},
      {"cover floors at -90", [](Control& g) {
         // The floor holds for the returned percent only: the trench's -200 comes back as -90,
         // while the note still reports -200.
         g.hexFlags[4][4] = kTrenchFlag;
         g.GetPdtTable()->fortification.trenchFire = -200;
       }, {.facing = HexDirection::Down}, -90, "     (Terrain modifiers:  -200%)\n"},
      {"fired at from behind", [](Control& g) { g.GetPdtTable()->fireModifiers.enfiladed = 25; },
       {.facing = HexDirection::Up}, 25, "     (Enfiladed modifier: +25%)\n"},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameBuilder builder;
    builder.Parameters(LinesOfMen).Unit(oob::kArchers, kFirer).Unit(oob::kMilitia, kTarget, c.target);
    std::unique_ptr<Control> game = builder.Build();
    c.change(*game);
    MapUnit& target = game->unitStacks[kTarget.x][kTarget.y].Head()->value;
    game->fireNotes = CharString();
    EXPECT_EQ(game->TerrainModifiers(kFirer.x, kFirer.y, kTarget.x, kTarget.y, target, false), c.percent);
    EXPECT_EQ(game->fireNotes.str(), c.notes);
    // TerrainModifiers also writes to the target, which is why it takes a changeable unit: a shot
    // from behind marks it as fired upon, and the cover rows must leave that mark unset.
    EXPECT_EQ(target.Has(kFiredUpon), c.notes.find("Enfiladed") != std::string::npos);
  }
}
