/*
 * Checks the weather text, which joins the current weather with a forecast of the next change, and
 * the line that names the music track. Most tests hand a small parameter table, a period index and
 * a time straight to WeatherForecastText(). One test goes through a built game instead, where the
 * date, the period, the phasing side and the computer players supply those arguments. All periods
 * lie on one day, so only their hours matter.
 */
#include "kvb/kvb/info/WeatherForecast.h"

#include <gtest/gtest.h>

#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/FogOfWarGameTest.h"

namespace {

WeatherPeriod Period(const char* name, int hour, int chance) {
  WeatherPeriod period;
  period.name = name;
  period.start = GameDateTime(1187, 6, 21, hour, 0);
  period.chance = chance;
  return period;
}

PdtTable Table(std::vector<WeatherPeriod> periods) {
  PdtTable table;
  table.weather = std::move(periods);
  return table;
}

TEST(WeatherForecastTest, CurrentWeatherAndTheNextPeriodThatLiesAhead) {
  const PdtTable table = Table({Period("Rain", 10, 50), Period("Fog", 12, 80), Period("Storm", 15, 20)});
  // The index counts the periods already reached: 0 is clear weather and 1 shows the first
  // period's name. The forecast takes the first period from that index on which starts strictly
  // later than the given time. With index 0 at 11:00, Rain at 10:00 is passed over and Fog is
  // named; with index 1 at 12:00, Fog is just starting, so Storm is named. Index 3 is past the
  // last period, which reads "Unchanged", unlike the empty forecast when a period remains but has
  // begun.
  const struct {
    int index;
    int hour;
    bool inWords;
    const char* expected;
  } cases[] = {
      {0, 9, false, "Current Weather: Clear\n\nForecast: 50% change to Rain by 10:00 06/21/1187"},
      {0, 11, false, "Current Weather: Clear\n\nForecast: 80% change to Fog by 12:00 06/21/1187"},
      {1, 11, false, "Current Weather: Rain\n\nForecast: 80% change to Fog by 12:00 06/21/1187"},
      {1, 12, false, "Current Weather: Rain\n\nForecast: 20% change to Storm by 15:00 06/21/1187"},
      {2, 16, false, "Current Weather: Fog\n\nForecast: "},  // the last period has begun
      {2, 14, false, "Current Weather: Fog\n\nForecast: 20% change to Storm by 15:00 06/21/1187"},
      {3, 9, false, "Current Weather: Storm\n\nForecast: Unchanged"},
      {0, 9, true, "Current Weather: Clear\n\nForecast: Medium probability change to Rain by 10:00 06/21/1187"},
      {1, 11, true, "Current Weather: Rain\n\nForecast: High probability change to Fog by 12:00 06/21/1187"},
      {2, 14, true, "Current Weather: Fog\n\nForecast: Low probability change to Storm by 15:00 06/21/1187"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WeatherForecastText(table, c.index, GameDateTime(1187, 6, 21, c.hour, 0), c.inWords), c.expected);
  }
}

TEST(WeatherForecastTest, ProbabilityWordsAtTheirLimits) {
  // 33 is the last Low and 67 the first High, with Medium from 34 to 66. Only the first entry
  // spells out std::pair; it fixes the element type for the braces after it.
  for (const auto& [chance, word] : {std::pair{33, "Low"}, {34, "Medium"}, {66, "Medium"}, {67, "High"}}) {
    const PdtTable table = Table({Period("Rain", 10, chance)});
    EXPECT_EQ(WeatherForecastText(table, 0, GameDateTime(1187, 6, 21, 9, 0), true),
              std::string("Current Weather: Clear\n\nForecast: ") + word + " probability change to Rain by 10:00 06/21/1187");
  }
}

TEST(WeatherForecastTest, WithoutWeatherTheClearSkyStays) {
  // With no periods, index 0 is already past the end, so this takes the same "Unchanged" path as
  // an index after the last period.
  EXPECT_EQ(WeatherForecastText(Table({}), 0, GameDateTime(1187, 6, 21, 9, 0), false),
            "Current Weather: Clear\n\nForecast: Unchanged");
}

using GameWeatherForecastTest = FogOfWarGameTest;

// The chance goes in words when the side that is not phasing is a computer with fog of war.
TEST_F(GameWeatherForecastTest, TheNonPhasingComputerWithFogOfWarHidesTheChance) {
  builder.Parameters([](PdtTable& table) { table.weather = {Period("Rain", 10, 50)}; });
  Build();
  game->turnState.date = GameDateTime(1187, 6, 21, 9, 0);
  game->weatherPeriod = kNoWeatherPeriod;
  game->turnState.side = 0;
  // Side 0 is phasing, so making it a computer with fog of war still leaves the figure of 50% in
  // the text. Only the same setting for side 1 turns it into "Medium".
  game->SetAutomaticWithFow(0, true);
  EXPECT_EQ(WeatherForecastText(*game), "Current Weather: Clear\n\nForecast: 50% change to Rain by 10:00 06/21/1187");
  game->SetAutomaticWithFow(1, true);
  EXPECT_EQ(WeatherForecastText(*game),
            "Current Weather: Clear\n\nForecast: Medium probability change to Rain by 10:00 06/21/1187");
}

TEST(MusicNameTextTest, TheTrackWithoutItsExtension) {
  EXPECT_EQ(MusicNameText(""), "No background music is playing");
  EXPECT_EQ(MusicNameText("Fenwick March.wav"), "Background music playing is: Fenwick March");
  // The last four characters are dropped whatever they are, so ".ogg" leaves nothing, and "ab",
  // being shorter than that, leaves nothing as well.
  EXPECT_EQ(MusicNameText(".ogg"), "Background music playing is: ");
  EXPECT_EQ(MusicNameText("ab"), "Background music playing is: ");
}

}  // namespace
