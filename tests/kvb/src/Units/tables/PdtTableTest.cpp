/*
 * Covers the parameter table as the game asks it questions: defaults, resets, weather, siege and
 * march checks, movement allowance and losses. Weather periods are numbered from 1, and a number
 * without an entry gives values that change nothing in a calculation. Losses come from the combat
 * generator, so a test that draws one must seed it first. The siege answer also depends on the
 * global engineVariant, which its test puts back.
 */
#include "kvb/src/Units/tables/PdtTable.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "kvb/src/Units/state/GroundState.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "tests/kvb/src/Units/oob/FakeItems.h"

namespace {

TEST(PdtTableTest, ANewTableHoldsTheDefaults) {
  const PdtTable table;
  EXPECT_EQ(table.nationCount, 1);
  EXPECT_EQ(table.fileVersion, 0);
  EXPECT_EQ(table.general.cavalryChargeMultiple, 4);
  EXPECT_EQ(table.general.cavalryChargeFactor, 3.0);
  EXPECT_EQ(table.time.dawnHour, 6);
  EXPECT_EQ(table.time.duskHour, 18);
  EXPECT_EQ(table.time.dayTurnMinutes, 0);
  EXPECT_EQ(table.stacking.maxStacking, 2000);
  EXPECT_EQ(table.stacking.menPerGun, 125);
  EXPECT_EQ(table.movement.disorderNumerator, 1);
  EXPECT_EQ(table.movement.disorderDenominator, 2);
  EXPECT_EQ(table.fortification.trenchFire, -50);
  EXPECT_EQ(table.siege.fatigue, -20);
  EXPECT_EQ(table.ammoLoss.dieSize, 24);
  EXPECT_EQ(table.leaderLoss.base, 100);
  EXPECT_EQ(table.nationModifiers.lineDisorder[19], 8);
  EXPECT_EQ(table.marchModifiers.fire[0], 5);
  EXPECT_EQ(table.casualty.attackHigh, 160.0);
  EXPECT_TRUE(table.weaponLetters[25].flags[1]);
  EXPECT_FALSE(table.weaponLetters[25].flags[0]);
  EXPECT_EQ(table.weaponLetters[0].multipliers[1], 1.0);
  EXPECT_TRUE(table.weather.empty());
}

TEST(PdtTableTest, ResetKeepsTheNationCountAndRestoresEverythingElse) {
  PdtTable table;
  table.stacking.maxStacking = 900;
  table.title = "Old";
  table.fileVersion = 7;
  table.weather.emplace_back();
  // Reset takes a new nation count, while ResetDefaults further down keeps the 7 given here. The
  // same expected table therefore serves for both.
  table.Reset(7);
  PdtTable expected;
  expected.nationCount = 7;
  EXPECT_EQ(table, expected);
  table.stacking.maxStacking = 900;
  table.ResetDefaults();
  EXPECT_EQ(table, expected);
}

TEST(PdtTableTest, WeatherQueriesGiveNeutralValuesForNoEntryAndBeyondTheList) {
  PdtTable table;
  WeatherPeriod rain;
  rain.start = GameDateTime(1187, 6, 21, 16, 0);
  rain.chance = 35;
  rain.visibility = 8;
  rain.moveCost = 125;
  rain.artilleryFire = 90;
  rain.fire = 80;
  rain.attack = -10;
  rain.flags = kWeatherNoCharges;
  rain.name = "Thunderstorm";
  table.weather.push_back(rain);

  // Number 1 is the first entry of the vector, weather[0].
  EXPECT_EQ(table.WeatherMoveCost(1), 125);
  EXPECT_EQ(table.WeatherArtilleryFire(1), 90);
  EXPECT_EQ(table.WeatherFire(1), 80);
  EXPECT_EQ(table.WeatherAttackMod(1), -10);
  EXPECT_EQ(table.WeatherChance(1), 35);
  EXPECT_EQ(table.WeatherVisibility(1), 8);
  EXPECT_TRUE(table.WeatherHasFlag(kWeatherNoCharges, 1));
  EXPECT_FALSE(table.WeatherHasFlag(kWeatherNoArcherStakes, 1));
  EXPECT_TRUE(table.WeatherName(1) == "Thunderstorm");
  EXPECT_EQ(table.WeatherStart(1), rain.start);

  // 100 is a percentage that leaves a cost or fire value as it is, and 0 does the same for the
  // attack modifier, which is added.
  for (int index : {kNoWeatherPeriod, 2, -1}) {
    EXPECT_EQ(table.WeatherMoveCost(index), 100) << index;
    EXPECT_EQ(table.WeatherArtilleryFire(index), 100) << index;
    EXPECT_EQ(table.WeatherFire(index), 100) << index;
    EXPECT_EQ(table.WeatherAttackMod(index), 0) << index;
    EXPECT_EQ(table.WeatherVisibility(index), 0) << index;
    EXPECT_FALSE(table.WeatherHasFlag(kWeatherNoCharges, index)) << index;
    EXPECT_TRUE(table.WeatherName(index) == "") << index;
    EXPECT_EQ(table.WeatherStart(index), GameDateTime()) << index;
  }
  // The chance has two fallbacks: having no weather period is certain, at 100, while a number past
  // the list can never occur, at 0.
  EXPECT_EQ(table.WeatherChance(kNoWeatherPeriod), 100);
  EXPECT_EQ(table.WeatherChance(2), 0);
}

TEST(PdtTableTest, WeatherEntriesBeforeVersionSevenHaveNoFireValue) {
  // The numbers after the time are chance 35, visibility 8, move cost 125, artillery fire 90,
  // attack -10 and flags 1. Version 7 puts the fire value between artillery fire and attack, so
  // reading this line under the wrong version would shift the fields that follow.
  std::istringstream in("1187 6 21 16 0 35 8 125 90 -10 1 Thunderstorm\n");
  WeatherPeriod period;
  ASSERT_TRUE(period.Read(in, 6));
  EXPECT_EQ(period.artilleryFire, 90);
  EXPECT_EQ(period.fire, 100);
  EXPECT_EQ(period.attack, -10);
  EXPECT_EQ(period.flags, 1u);
  EXPECT_TRUE(period.name == "Thunderstorm");

  // The same object is read again, so its fire value must go from 100 to 80 and nothing of the old
  // name may remain. The carriage return of a Windows line end must not become part of the name.
  std::istringstream current("1187 6 21 16 0 35 8 125 90 80 -10 1 Heavy Rain\r\n");
  ASSERT_TRUE(period.Read(current, 7));
  EXPECT_EQ(period.fire, 80);
  EXPECT_TRUE(period.name == "Heavy Rain");
}

TEST(PdtTableTest, WeatherListEndsAtAnyMarkerOtherThanOne) {
  PdtTable table;
  // ReadWeatherPeriods takes no version argument, so the table must hold it beforehand; a new
  // table has 0, which is older than the layout used here.
  table.fileVersion = 7;
  std::istringstream in(
      "1 1187 6 21 12 0 50 20 100 100 100 0 0 Summer Haze\n"
      "1 1187 6 21 16 0 35 8 125 90 90 -10 1 Thunderstorm\n"
      "0\n"
      "1 1187 6 22 16 0 35 8 125 90 90 -10 1 Not read\n");
  EXPECT_TRUE(table.ReadWeatherPeriods(in));
  // The entry after the 0 starts with a valid marker, yet it must not be read once the list has
  // ended.
  ASSERT_EQ(table.weather.size(), 2u);
  EXPECT_TRUE(table.weather[1].name == "Thunderstorm");
}

TEST(PdtTableTest, AFailedWeatherReadKeepsTheEntriesBeforeIt) {
  PdtTable table;
  table.fileVersion = 7;
  std::istringstream in(
      "1 1187 6 21 12 0 50 20 100 100 100 0 0 Summer Haze\n"
      "1 1187 6 21 16 0 oops\n");
  // The second entry breaks off where its chance should stand. It is dropped whole, and the first
  // entry stays.
  EXPECT_FALSE(table.ReadWeatherPeriods(in));
  EXPECT_EQ(table.weather.size(), 1u);
  std::istringstream unterminated("1 1187 6 21 12 0 50 20 100 100 100 0 0 Summer Haze\n");
  EXPECT_FALSE(table.ReadWeatherPeriods(unterminated));
  // One entry and not two: a read starts by clearing the list. The entry is kept although the
  // missing end marker makes the read fail.
  EXPECT_EQ(table.weather.size(), 1u);
}

TEST(PdtTableTest, SiegeScenarioOnlyInEngineVariantOne) {
  // engineVariant is global, so it is saved and put back at the end. Use EXPECT in between: an
  // ASSERT that fails would return early and leave the variant changed for later tests.
  const int saved = engineVariant;
  PdtTable table;
  // 2 and not 1, since a value other than 1 must also count as active.
  table.siege.active = 2;
  for (int variant = 0; variant < kEngineVariantCount; ++variant) {
    engineVariant = variant;
    EXPECT_EQ(table.IsSiegeScenario(), variant == kSiegeEngineVariant) << variant;
  }
  engineVariant = kSiegeEngineVariant;
  table.siege.active = 0;
  EXPECT_FALSE(table.IsSiegeScenario());
  engineVariant = saved;
}

// The thresholds of infantry and cavalry behave as one sum over the nations within the count. With
// a count of 2 the steps give 0, still 0 as index 2 is left out, then 4, and at last 4 - 4 = 0.
TEST(PdtTableTest, MarchThresholdsCountOnlyTheNationsOfTheLastReset) {
  PdtTable table;
  table.Reset(2);
  EXPECT_FALSE(table.HasMarchThresholds());
  table.marchModifiers.infantryThreshold[2] = 6;  // a nation the title does not have
  EXPECT_FALSE(table.HasMarchThresholds());
  table.marchModifiers.cavalryThreshold[1] = 4;
  EXPECT_TRUE(table.HasMarchThresholds());
  table.marchModifiers.infantryThreshold[0] = -4;  // the values add up to 0
  EXPECT_FALSE(table.HasMarchThresholds());
}

TEST(PdtTableTest, MovementAllowanceHalvesBlocksDismountedCavalryAndDisorder) {
  const FakeItem infantry(ItemKind::Unit, 600, kArmInfantry, 6);
  const FakeItem slowInfantry(ItemKind::Unit, 600, kArmInfantry, 1);
  const FakeItem cavalry(ItemKind::Unit, 300, kArmCavalry, 8);
  const FakeItem leader(ItemKind::Leader, 1, kNoArm, 6);
  // Halving is integer division with a floor of 1: 6 gives 3, a disordered block 6, 3, 1, and an
  // allowance of 1 stays 1. Cavalry without kTravel gets 8 / 2 = 4. A charge that has used 9 of
  // its 8 points gets 12, half as much again, and disorder does not reduce it; with 8 used it
  // stays at 8. Leaders ignore disorder, and a missing item gives 0 and not the floor of 1.
  struct Case {
    const char* what;
    const Item* item;
    std::uint32_t state;
    int movementUsed;
    bool asDisordered;
    int allowance;
  } cases[] = {
      {"formed infantry", &infantry, 0, 0, false, 6},
      {"disordered infantry", &infantry, kDisordered, 0, false, 3},
      {"infantry counted as disordered", &infantry, 0, 0, true, 3},
      {"disordered, allowance 1", &slowInfantry, kDisordered, 0, false, 1},
      {"infantry in block", &infantry, kBlock, 0, false, 3},
      {"disordered block", &infantry, kBlock | kDisordered, 0, false, 1},
      {"dismounted cavalry", &cavalry, 0, 0, false, 4},
      {"mounted cavalry", &cavalry, kTravel, 0, false, 8},
      {"charge past the allowance", &cavalry, kTravel | kCharging, 9, false, 12},
      {"charge within the allowance", &cavalry, kTravel | kCharging, 8, false, 8},
      {"charge past the allowance, disordered", &cavalry, kTravel | kCharging | kDisordered, 9, false, 12},
      {"disordered leader", &leader, kDisordered, 0, false, 6},
      {"no item", nullptr, kDisordered, 0, false, 0},
  };
  const PdtTable table;
  for (const Case& c : cases) {
    MapUnit unit;
    // MapUnit holds a pointer to a non-const item, hence the cast. The items themselves are const,
    // so nothing may write through it.
    unit.item = const_cast<Item*>(c.item);
    unit.state = c.state;
    unit.movementUsed = c.movementUsed;
    EXPECT_EQ(table.MovementAllowance(unit, c.asDisordered), c.allowance) << c.what;
  }
}

TEST(PdtTableTest, MovementAllowanceUsesTheTablesDisorderFraction) {
  const FakeItem infantry(ItemKind::Unit, 600, kArmInfantry, 9);
  PdtTable table;
  table.movement.disorderNumerator = 2;
  table.movement.disorderDenominator = 3;
  MapUnit unit;
  unit.item = const_cast<FakeItem*>(&infantry);
  // 9 * 2 / 3 = 6, where the default half would give 4.
  EXPECT_EQ(table.MovementAllowance(unit, true), 6);
}

TEST(PdtTableTest, LossDrawsCoverTheWholeRangeAndTheMidpointIsFixed) {
  const PdtTable table;
  std::set<int> losses;
  for (int seed = 0; seed < 300; ++seed) {
    // Seeding belongs inside the loop: the combat generator repeats its fraction until reseeded,
    // so a single seed would give one loss 300 times.
    ReseedRandom(seed, Draw::Combat);
    const int loss = table.FireLoss(100.0, LossDraw::Random);
    EXPECT_GE(loss, 0);
    EXPECT_LE(loss, 2);
    losses.insert(loss);
  }
  EXPECT_EQ(losses, (std::set<int>{0, 1, 2}));
  // The midpoint uses no random draw, so it needs no seed and may serve as an estimate.
  EXPECT_EQ(table.FireLoss(100.0, LossDraw::Midpoint), 1);
  EXPECT_EQ(table.AttackLoss(100.0, LossDraw::Midpoint), 10);   // 4 to 16
  EXPECT_EQ(table.DefenseLoss(100.0, LossDraw::Midpoint), 6);   // 2 to 10
}

TEST(PdtTableTest, ALossDrawIsKeyedToTheCombatSeed) {
  // The combat generator gives 0.3208 for seed 0 and 0.9073 for seed 65536.
  ReseedRandom(0, Draw::Combat);
  // The rates are per thousand: 100 men at 4 to 20 lose 0.4 to 2.0. The span is 2.0 - 0.4 + 1 =
  // 2.6, and the extra 1 lets the upper end come up after truncation. Here 0.3208 gives 1.23, cut
  // to 1.
  EXPECT_EQ(DrawLossInRange(100.0, 4.0, 20.0), 1);  // 0.3208 * 2.6 + 0.4
  EXPECT_EQ(DrawLossInRange(100.0, 4.0, 20.0), 1);
  ReseedRandom(65536, Draw::Combat);
  // The sum is 2.76, cut to 2 and not rounded to 3.
  EXPECT_EQ(DrawLossInRange(100.0, 4.0, 20.0), 2);  // 0.9073 * 2.6 + 0.4
  // The sum is 149.78, again cut and not rounded.
  EXPECT_EQ(DrawLossInRange(1000.0, 40.0, 160.0), 149);  // 0.9073 * 121 + 40
  // Halfway between 40 and 160, whatever the seed.
  EXPECT_EQ(MidLossInRange(1000.0, 40.0, 160.0), 100);
}

}  // namespace
