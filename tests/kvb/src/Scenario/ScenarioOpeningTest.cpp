/*
 * Checks what a game holds right after a scenario opens and how that survives reading, saving and
 * arrivals. The first fixture works on a game built in memory and follows points as they move
 * between a nation's supplyPoints and its gunSupplySetAside: schedule guns, set their ammunition
 * aside, then place them. The second points the game home at a temporary copy of the demo data,
 * edits scenario text in memory and passes it to OpenScenario through a stream. A parameter file
 * must be written there before a scenario that names it is opened. Its tests then look at the
 * weather period, spotting, objectives, failed reads and a saved battle read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitleScope.h"

namespace {

namespace fs = std::filesystem;

// The scheduled guns' ammunition: taken at the opening, brought back on arrival.
class GunSupplyTest : public ::testing::Test {
protected:
  GunSupplyTest() : game_(builder_.Build()) {
    mangonel_ = game_->orderOfBattle->FindByPath(oob::kMangonel);
    nation_ = mangonel_->Nation();
  }

  // A group of a six-gun battery and a company of spearmen entering at (3, 3).
  UnitGroup Battery() const {
    // Each call builds a fresh group, so the one scheduled and the one placed later are separate
    // but equal: same hex, same six guns. The strength matters because the ammunition is reckoned
    // per gun, while the spearmen add nothing to it.
    UnitGroup group;
    group.hex = {3, 3};
    MapUnit guns(mangonel_);
    guns.strength = 6;
    group.units.Append(guns);
    group.units.Append(MapUnit(game_->orderOfBattle->FindByPath(oob::kSpearmen)));
    return group;
  }

  void ScheduleBattery() {
    ReinforcementEntry entry;
    entry.group = Battery();
    game_->reinforcements.Append(entry);
  }

  // The battery arrives as its group is placed.
  void Arrive() {
    // The list only satisfies the signature; the placing is judged by its returned text, which is
    // empty on success. The group comes from Battery() and not from the reinforcements list, so a
    // test can call this more often than it scheduled.
    LinkedList<HexCoor> changed;
    ASSERT_EQ(game_->TryPlaceUnit(Battery(), changed).str(), "");
  }

  // Returns a reference so that a test can set the stock as well as read it.
  int& Supply() { return game_->supplyPoints[nation_]; }
  int SetAside() const { return game_->gunSupplySetAside[nation_]; }

  // Declared before game_ because members are initialised in this order and the constructor builds
  // game_ from it.
  GameBuilder builder_;
  std::unique_ptr<Control> game_;
  Item* mangonel_ = nullptr;
  int nation_ = 0;
};

TEST_F(GunSupplyTest, TheOpeningTakesTheScheduledGunsAmmunitionNeverBelowNothing) {
  // Pins the rate the figures below rest on: 6 guns at 10 points each need 60.
  ASSERT_EQ(game_->GetPdtTable()->nationModifiers.artilleryResupply[nation_], 10);
  ScheduleBattery();
  // Less than the 60 needed, so only 40 can be taken and only 40 may come back.
  Supply() = 40;
  game_->SetAsideScheduledGunSupply();
  EXPECT_EQ(Supply(), 0) << "40 - 60, not below 0";
  EXPECT_EQ(SetAside(), 40);
  Arrive();
  EXPECT_EQ(Supply(), 40) << "the guns bring back what was taken for them, not 60";
  EXPECT_EQ(SetAside(), 0);
}

TEST_F(GunSupplyTest, GunsArrivingWithTheirWholeAmmunitionBringItAllBack) {
  ScheduleBattery();
  // More than the 60 needed: 100 - 60 leaves 40, and the arrival restores 100.
  Supply() = 100;
  game_->SetAsideScheduledGunSupply();
  EXPECT_EQ(Supply(), 40);
  EXPECT_EQ(SetAside(), 60);
  Arrive();
  EXPECT_EQ(Supply(), 100);
  Arrive();
  EXPECT_EQ(Supply(), 100) << "a second battery finds nothing set aside";
}

TEST_F(GunSupplyTest, AReadBattleSetsAsideTheWholeAmmunitionOfItsScheduledGuns) {
  ScheduleBattery();
  ScheduleBattery();
  game_->RecountGunSupplySetAside();
  // Two batteries of 6 guns at 10 points make 120; the militia's nation, with no guns scheduled,
  // stays at 0.
  EXPECT_EQ(SetAside(), 120);
  EXPECT_EQ(game_->gunSupplySetAside[game_->orderOfBattle->FindByPath(oob::kMilitia)->Nation()], 0);
}

// A game home of the demo's data, maps, orders of battle and scenarios in a temporary
// folder, where a test may write parameter files and scenarios of its own.
class OpeningTest : public ::testing::Test {
protected:
  OpeningTest() {
    for (const char* folder : {"Data", "Maps", "OOBs", "Scenarios"}) {
      fs::copy(fs::path(FWN_GAME_HOME) / folder, home_ / folder, fs::copy_options::recursive);
    }
    SetGameHome(home_.Path().string());
  }
  // The game home outlives the fixture, so the earlier one is put back for later tests. This body
  // runs before the members are destroyed, while home_ still exists.
  ~OpeningTest() override { SetGameHome(previousHome_); }

  // The demo's field-battle parameters with the weather list given as its text lines.
  void WriteParameters(const std::string& name, const std::string& weather) {
    std::string text = ReadWholeFile(home_ / "Data" / "FieldBattle.pdt");
    // Cuts from the heading to the end of the text, so the weather list has to be the last
    // section. If the heading were absent, erase would throw std::out_of_range.
    text.erase(text.find("[Weather]"));
    // The closing 0 ends the list, so an empty weather string gives a list with no periods. The
    // temporary stream closes at the end of the statement, so the file is complete before a
    // scenario reads it.
    std::ofstream(home_ / "Data" / name) << text << "[Weather]\n" << weather << "0\n";
  }

  // The Tarrow Ford scenario with another clock and parameter file.
  std::string TarrowFordAt(int hour, const std::string& parameters) const {
    std::string text = ReadWholeFile(home_ / "Scenarios" / "TarrowFord.scn");
    // Only the hour changes; the day stays 14 June 1450, the day the test weather rows are dated.
    Replace(text, "\n1450 6 14 8 0 ", "\n1450 6 14 " + std::to_string(hour) + " 0 ");
    Replace(text, "\nFieldBattle.pdt\n", "\n" + parameters + "\n");
    return text;
  }

  // Changes the first match only. A missing match fails the test, but the assertion returns from
  // this helper alone, so the caller carries on with the text unchanged.
  static void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }

  // Gives null when the scenario does not read, so callers assert on the pointer before using the
  // game.
  std::unique_ptr<Control> Open(const std::string& scenario, CharString& report, PhaseReportLists& lists) {
    auto game = std::make_unique<Control>();
    std::istringstream in(scenario);
    if (!game->OpenScenario(in, report, lists)) return nullptr;
    return game;
  }

  std::unique_ptr<Control> Open(const std::string& scenario) {
    CharString report;
    PhaseReportLists lists;
    return Open(scenario, report, lists);
  }

  const TitleScope title_;
  // Initialised before the constructor body runs, so it captures the home in force before
  // SetGameHome replaces it.
  const std::string previousHome_ = GameHome();
  TempFolder home_;
};

TEST_F(OpeningTest, TheWeatherStartsWithThePeriodsWhoseStartHasCome) {
  WriteParameters("Weather.pdt",
                  "1 1450 6 14 8 0 0 20 100 100 100 0 0 Morning Mist\n"
                  "1 1450 6 14 10 0 0 8 125 90 90 -10 1 Thunderstorm\n");
  struct Case {
    int hour;
    int period;
  };
  // Periods count from 1 and 0 means none. At 7:00 neither has begun; at 9:00 only the 8:00 one
  // has; at 10:00 the second counts at once, since a start equal to the clock has come.
  for (const Case& c : {Case{7, 0}, Case{8, 1}, Case{9, 1}, Case{10, 2}, Case{14, 2}}) {
    const std::unique_ptr<Control> game = Open(TarrowFordAt(c.hour, "Weather.pdt"));
    ASSERT_TRUE(game) << c.hour << ":00";
    EXPECT_EQ(game->weatherPeriod, c.period) << "opened at " << c.hour << ":00";
  }
}

TEST_F(OpeningTest, AnEmptyWeatherListOpensWithoutWeather) {
  WriteParameters("Fair.pdt", "");
  const std::unique_ptr<Control> game = Open(TarrowFordAt(9, "Fair.pdt"));
  ASSERT_TRUE(game);
  EXPECT_EQ(game->weatherPeriod, 0) << "the file's period 1 gives way";
}

TEST_F(OpeningTest, EveryDemoScenarioOpensWithItsReportsAndItsSightings) {
  for (const char* name : {"TarrowFord.scn", "Veldmark.scn", "Greyfold.scn"}) {
    CharString report;
    PhaseReportLists lists;
    const std::unique_ptr<Control> game = Open(ReadWholeFile(home_ / "Scenarios" / name), report, lists);
    ASSERT_TRUE(game) << name;
    bool spotted = false;
    for (int x = 0; x < game->grid.Width(); ++x) {
      for (int y = 0; y < game->grid.Height(); ++y) spotted = spotted || game->spotted[0][x][y] || game->spotted[1][x][y];
    }
    EXPECT_TRUE(spotted) << name << ": the sides' spotting is made at the opening";
    CharString status;
    EXPECT_FALSE(game->StatusText(status).IsBlank()) << name;
  }
}

// The demo parameter files' weather belongs to the demos' days: each demo opens in a period
// that began on its own day, not in the last period of a list dated long before it.
TEST_F(OpeningTest, EveryDemoScenarioOpensInTheWeatherOfItsOwnDay) {
  for (const char* name : {"TarrowFord.scn", "Veldmark.scn", "Greyfold.scn", "Callowmere.scn"}) {
    const std::unique_ptr<Control> game = Open(ReadWholeFile(home_ / "Scenarios" / name));
    ASSERT_TRUE(game) << name;
    const GameDateTime opening = game->turnState.date;
    const int period = game->weatherPeriod;
    // Stops here on period 0, which has no start to look up below.
    ASSERT_GE(period, 1) << name << ": a period starts at or before the opening";
    const GameDateTime start = game->GetPdtTable()->WeatherStart(period);
    EXPECT_TRUE(start <= opening) << name;
    // Compares year, month and day only, so a period that began earlier the same day passes.
    EXPECT_EQ(std::tie(start.year, start.month, start.day), std::tie(opening.year, opening.month, opening.day))
        << name << " opens in " << game->GetPdtTable()->WeatherName(period).c_str();
  }
}

TEST_F(OpeningTest, AScenarioThatDoesNotReadKeepsTheGameOpenBefore) {
  std::unique_ptr<Control> game = Open(ReadWholeFile(home_ / "Scenarios" / "TarrowFord.scn"));
  ASSERT_TRUE(game);
  const int weather = game->weatherPeriod;
  // An arbitrary mark that would be lost if the failed read cleared or recounted the amounts.
  game->gunSupplySetAside[0] = 25;
  std::istringstream broken("99\n");
  CharString report;
  PhaseReportLists lists;
  EXPECT_FALSE(game->OpenScenario(broken, report, lists));
  EXPECT_EQ(game->title, "Tarrow Ford A Morning Skirmish");
  EXPECT_EQ(game->weatherPeriod, weather);
  EXPECT_EQ(game->gunSupplySetAside[0], 25) << "what the game set aside for its guns";
  EXPECT_TRUE(report.IsBlank());
  CharString errorText;
  // A new stream, because the first has already been read from.
  std::istringstream alsoBroken("99\n");
  EXPECT_FALSE(game->ReadBattle(alsoBroken, errorText, true));
  EXPECT_EQ(game->gunSupplySetAside[0], 25);
}

TEST_F(OpeningTest, ASavedBattleKeepsItsWeatherAndItsSupply) {
  WriteParameters("Weather.pdt",
                  "1 1450 6 14 8 0 0 20 100 100 100 0 0 Morning Mist\n"
                  "1 1450 6 14 10 0 0 8 125 90 90 -10 1 Thunderstorm\n");
  const std::unique_ptr<Control> opened = Open(TarrowFordAt(9, "Weather.pdt"));
  ASSERT_TRUE(opened);
  // Period 2 starts at 10:00, but the clock is set to 8:00, where the clock alone would give
  // period 1. Reading back 2 therefore shows that the saved value is used.
  opened->weatherPeriod = 2;
  opened->turnState.date.hour = 8;
  std::ostringstream saved;
  ASSERT_TRUE(opened->WriteBattle(saved));

  Control battle;
  std::istringstream in(saved.str());
  CharString errorText;
  ASSERT_TRUE(battle.ReadBattle(in, errorText, true)) << errorText;
  EXPECT_EQ(battle.weatherPeriod, 2) << "a battle's weather is the file's";
  EXPECT_EQ(battle.supplyPoints, opened->supplyPoints);
}

// An objective changes hands only when troops move onto it, and no move may enter a standing
// wall or tower: a demo objective there would stay with the side that holds it at the start.
TEST_F(OpeningTest, EveryDemoObjectiveLiesWhereTroopsMayTakeIt) {
  for (const char* name : {"TarrowFord.scn", "Veldmark.scn", "Greyfold.scn", "Callowmere.scn"}) {
    const std::unique_ptr<Control> game = Open(ReadWholeFile(home_ / "Scenarios" / name));
    ASSERT_TRUE(game) << name;
    int objectives = 0;
    for (int x = 0; x < game->grid.Width(); ++x) {
      for (int y = 0; y < game->grid.Height(); ++y) {
        // Hexes whose first value is zero or less are not counted as objectives.
        if (game->objectives.At(x, y).value[0] <= 0) continue;
        ++objectives;
        EXPECT_FALSE(game->IsWallOrTower(x, y)) << name << ": the objective at (" << x << ", " << y << ")";
      }
    }
    // Without this, a map on which no objective was found would pass the loop unchecked.
    EXPECT_GT(objectives, 0) << name;
  }
}

}  // namespace
