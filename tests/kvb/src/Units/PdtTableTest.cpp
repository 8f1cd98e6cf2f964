/*
 * Checks PdtTable without opening any file: its default values, its two resets, the weather
 * queries, the weather reader, and its answers about siege scenarios and march thresholds. Each
 * test builds its own table, and text input comes from string streams. ReadWeatherPeriods takes no
 * version argument, so the tests set fileVersion first, because the version decides which fields
 * an entry carries. Only the siege test changes state outside the table, the global engineVariant,
 * and it puts the old value back at the end.
 */
#include "kvb/src/Units/PdtTable.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kvb/src/Units/TitleTable.h"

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
  // The two flags of an entry start out different, so a default that fills both alike fails here.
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
  table.Reset(7);
  // The expected table is a fresh one with only nationCount changed. Comparing whole tables
  // therefore also covers fields that this test never touched, and it requires fileVersion to fall
  // from 7 back to 0.
  PdtTable expected;
  expected.nationCount = 7;
  EXPECT_EQ(table, expected);
  table.stacking.maxStacking = 900;
  // This reset takes no count, so equality with the same expected table shows that it keeps the 7
  // given to Reset.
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

  // Weather indexes count from 1: index 1 is weather[0], and 0 stands for no entry.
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

  // No entry, one past a list of one, and a negative index. Percentages fall back to 100 and added
  // values to 0, so a caller can apply the result without checking the index.
  for (int index : {0, 2, -1}) {
    EXPECT_EQ(table.WeatherMoveCost(index), 100) << index;
    EXPECT_EQ(table.WeatherArtilleryFire(index), 100) << index;
    EXPECT_EQ(table.WeatherFire(index), 100) << index;
    EXPECT_EQ(table.WeatherAttackMod(index), 0) << index;
    EXPECT_EQ(table.WeatherVisibility(index), 0) << index;
    EXPECT_FALSE(table.WeatherHasFlag(kWeatherNoCharges, index)) << index;
    EXPECT_TRUE(table.WeatherName(index) == "") << index;
    EXPECT_EQ(table.WeatherStart(index), GameDateTime()) << index;
  }
  // The chance is the one query here that tells the two cases apart: no entry is certain (100), an
  // index past the list never happens (0).
  EXPECT_EQ(table.WeatherChance(0), 100);
  EXPECT_EQ(table.WeatherChance(2), 0);
}

TEST(PdtTableTest, WeatherEntriesBeforeVersionSevenHaveNoFireValue) {
  // After the artillery value 90 comes -10 directly. A reader expecting the later layout would
  // take -10 as the fire value.
  std::istringstream in("1187 6 21 16 0 35 8 125 90 -10 1 Thunderstorm\n");
  WeatherPeriod period;
  ASSERT_TRUE(period.Read(in, 6));
  EXPECT_EQ(period.artilleryFire, 90);
  EXPECT_EQ(period.fire, 100);
  EXPECT_EQ(period.attack, -10);
  EXPECT_EQ(period.flags, 1u);
  EXPECT_TRUE(period.name == "Thunderstorm");

  // The same period is read again, so 80 has to replace the 100 left by the first read. The name
  // keeps its inner space and loses the carriage return.
  std::istringstream current("1187 6 21 16 0 35 8 125 90 80 -10 1 Heavy Rain\r\n");
  ASSERT_TRUE(period.Read(current, 7));
  EXPECT_EQ(period.fire, 80);
  EXPECT_TRUE(period.name == "Heavy Rain");
}

TEST(PdtTableTest, WeatherListEndsAtAnyMarkerOtherThanOne) {
  PdtTable table;
  table.fileVersion = 7;
  std::istringstream in(
      "1 1187 6 21 12 0 50 20 100 100 100 0 0 Summer Haze\n"
      "1 1187 6 21 16 0 35 8 125 90 90 -10 1 Thunderstorm\n"
      "0\n"
      "1 1187 6 22 16 0 35 8 125 90 90 -10 1 Not read\n");
  EXPECT_TRUE(table.ReadWeatherPeriods(in));
  ASSERT_EQ(table.weather.size(), 2u);
  EXPECT_TRUE(table.weather[1].name == "Thunderstorm");
}

TEST(PdtTableTest, AFailedWeatherReadKeepsTheEntriesBeforeIt) {
  PdtTable table;
  table.fileVersion = 7;
  std::istringstream in(
      "1 1187 6 21 12 0 50 20 100 100 100 0 0 Summer Haze\n"
      "1 1187 6 21 16 0 oops\n");
  EXPECT_FALSE(table.ReadWeatherPeriods(in));
  EXPECT_EQ(table.weather.size(), 1u);
  // The entry itself is good, but no marker closes the list. A size of 1, not 2, shows that it is
  // not added to the entry kept from the first read.
  std::istringstream unterminated("1 1187 6 21 12 0 50 20 100 100 100 0 0 Summer Haze\n");
  EXPECT_FALSE(table.ReadWeatherPeriods(unterminated));
  EXPECT_EQ(table.weather.size(), 1u);
}

TEST(PdtTableTest, SiegeScenarioOnlyInEngineVariantOne) {
  const int saved = engineVariant;
  PdtTable table;
  // Any value other than 0 could mean active; 2 makes sure the check is not for exactly 1.
  table.siege.active = 2;
  for (int variant = 0; variant < kEngineVariantCount; ++variant) {
    engineVariant = variant;
    EXPECT_EQ(table.IsSiegeScenario(), variant == 1) << variant;
  }
  engineVariant = 1;
  table.siege.active = 0;
  EXPECT_FALSE(table.IsSiegeScenario());
  engineVariant = saved;
}

TEST(PdtTableTest, MarchThresholdsCountOnlyTheNationsOfTheLastReset) {
  PdtTable table;
  table.Reset(2);
  EXPECT_FALSE(table.HasMarchThresholds());
  table.marchModifiers.infantryThreshold[2] = 6;  // a nation the title does not have
  EXPECT_FALSE(table.HasMarchThresholds());
  // Nation 1 is the last of the two that count, and a cavalry value alone is enough.
  table.marchModifiers.cavalryThreshold[1] = 4;
  EXPECT_TRUE(table.HasMarchThresholds());
  table.marchModifiers.infantryThreshold[0] = -4;  // the values add up to 0
  EXPECT_FALSE(table.HasMarchThresholds());
}

}  // namespace
