/*
 * Checks the status line that a Control writes for the turn: the base text, the time of day with
 * its visibility, and the effects of the weather period. StatusAt sets the clock and the weather
 * on a game built from fixed parameters and returns the text, which the tests match at its start
 * or its end. The last test checks which title names the scenario.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "kvb/src/Units/tables/WeatherPeriod.h"
#include "tests/support/GameBuilder.h"

namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

WeatherPeriod Rain(std::uint32_t flags) {
  WeatherPeriod rain;
  rain.name = "Rain";
  rain.visibility = 5;
  rain.moveCost = 150;
  rain.artilleryFire = 80;
  rain.fire = 90;
  rain.attack = -10;
  rain.flags = flags;
  return rain;
}

// The builder's game with the parameter defaults: dawn 06:00 and dusk 18:00, one hour of
// twilight each, a twilight visibility of 8; a weather list of rain, then rain without charges.
class ScenarioStatusTest : public ::testing::Test {
protected:
  ScenarioStatusTest() {
    builder_.Parameters([](PdtTable& table) {
      table.weather = {Rain(0), Rain(kWeatherNoCharges)};
    });
    game_ = builder_.Build();
  }

  // Period 0 stands for no weather, while 1 and 2 pick the first and second entries of the list.
  // The text comes back through the argument and as the return value, and the two must agree.
  std::string StatusAt(int hour, int weatherPeriod) {
    game_->turnState.date.hour = hour;
    game_->weatherPeriod = weatherPeriod;
    CharString text;
    const CharString returned = game_->StatusText(text);
    EXPECT_EQ(returned, text);
    return text.str();
  }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
};

TEST_F(ScenarioStatusTest, TheBaseLineComesFirst) {
  game_->turnState.date.hour = 12;
  CharString base;
  // The qualified call runs the base class's version, at the same hour that StatusAt sets below,
  // so the two texts can be compared.
  game_->Forces::StatusText(base);
  EXPECT_THAT(StatusAt(12, 0), StartsWith(base.str() + ", Day"));
}

TEST_F(ScenarioStatusTest, TheTimeOfDayAndTheVisibilityFollowTheClock) {
  struct Case {
    int hour;
    const char* ending;
  };
  // Hour 6 is the twilight after dawn, hour 17 the one before dusk at 18:00.
  for (const Case& c : {Case{23, ", Night (Visibility: 1 hex)"}, Case{6, ", Dawn (Visibility: 8 hexes)"},
                        Case{17, ", Dusk (Visibility: 8 hexes)"}, Case{12, ", Day (Visibility: 80 hexes)"}}) {
    EXPECT_THAT(StatusAt(c.hour, 0), EndsWith(c.ending)) << c.hour << ":00";
  }
}

TEST_F(ScenarioStatusTest, AWeatherPeriodAddsItsEffectsAndLowersTheVisibility) {
  EXPECT_THAT(StatusAt(12, 1), EndsWith(", Day (Visibility: 5 hexes), Rain (Move Cost: 150%, Art. Fire: 80%, "
                                        "Non Art. Fire: 90%, Attack Mod: -10%)"));
  EXPECT_THAT(StatusAt(12, 2), EndsWith("Attack Mod: -10%, No Charges allowed)"));
}

// The list holds two periods, so 3 has no entry; its empty name leaves two spaces before the
// bracket.
TEST_F(ScenarioStatusTest, APeriodBeyondTheListShowsTheNeutralValues) {
  EXPECT_THAT(StatusAt(12, 3), EndsWith(", Day (Visibility: 80 hexes),  (Move Cost: 100%, Art. Fire: 100%, "
                                        "Non Art. Fire: 100%, Attack Mod: 0%)"));
}

TEST_F(ScenarioStatusTest, TheScenarioIsNamedByItsTitleElseByItsParameters) {
  game_->GetPdtTable()->title = "Parameter Title";
  game_->title = "";
  EXPECT_EQ(game_->ScenarioName(), "Parameter Title");
  game_->title = "Tarrow Ford";
  EXPECT_EQ(game_->ScenarioName(), "Tarrow Ford");
}

}  // namespace
