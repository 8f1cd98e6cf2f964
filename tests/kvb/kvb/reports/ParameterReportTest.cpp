/*
 * Checks the text of the parameter report against a small game made for it. The fixture sets
 * unusual parameters, adds its own loads and weapons and builds damage tables for those the tables
 * have room for. Source bundles these for the report, and Report turns them into text. One test
 * compares the whole text with a stored file, the others pick out sections or single lines for
 * zero divisors, another engine variant and the limits of the damage rows.
 */
#include "kvb/kvb/reports/ParameterReport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "kvb/src/Units/oob/LoadDamageCurve.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "kvb/src/Units/tables/EngineVariant.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/tables/PdtTable.h"
#include "tests/support/GameBuilder.h"

namespace {

// A game of the builder with a handful of weapons of its own: a bow with one load of 250
// metres, a club for melee only, a poor-melee pike, and two guns reaching beyond the
// tables' last range step, one of them with an id beyond the tables. The parameters hold a zero ammunition base and a zero cavalry divisor.
class ParameterReportFixture : public ::testing::Test {
protected:
  ParameterReportFixture() {
    builder_.Parameters([](PdtTable& t) {
      t.title = "Small Field";
      t.time.dawnMinute = 5;
      t.time.duskMinute = 5;
      t.stacking.cavalryDivisor = 0;
      t.ammoLoss.dieSize = 0;
      // Chances of one kind of combat are stored as running totals and reported as steps. Fire 10
      // and 15 read 10% and 5%; melee 20, 30 and 45 read 20%, 10% and 15%.
      t.leaderLoss.fireWound[0] = 10;
      t.leaderLoss.fireKill[0] = 15;
      t.leaderLoss.meleeWound[0] = 20;
      t.leaderLoss.meleeKill[0] = 30;
      t.leaderLoss.meleeCapture[0] = 45;
      // Index 0 is Ferrowen and 1 is Holt Reach. A zero here reads ERROR, whereas a zero in the
      // march fire below is a valid 0% and only the -1 reads ERROR.
      t.nationModifiers.columnFire[0] = 0;
      t.marchModifiers.fire[0] = 0;
      t.marchModifiers.fire[1] = -1;
      t.weather.push_back(WeatherPeriod{GameDateTime(1412, 3, 7, 6, 0), 40, 4, 150, 80, 90, 100, kWeatherNoCharges,
                                        "Heavy Rain"});
    });
    game_ = builder_.Build();
    // The loads come before the weapons, which point at the values inside this list. The second
    // one, with 12000 metres, spans 120 hexes of 100 metres.
    AddLoad(1, 250.0);
    AddLoad(2, 12000.0);
    AddWeapon(10, "Longbow", 1.0, 1.0, 0, {&loads_.Head()->value});
    AddWeapon(11, "Club", 1.5, 1.0, 0, {});
    AddWeapon(12, "Pike", 1.0, 1.0, kWeaponPoorMelee | kWeaponMustSetUp, {});
    AddWeapon(13, "Bombard", 1.0, 1.0, kWeaponFiresIndirect, {&loads_.Head()->next->value});
    AddWeapon(250, "Great Gun", 1.0, 1.0, kWeaponFiresIndirect, {&loads_.Head()->next->value});
    AddWeapon(0, "No Weapon", 1.0, 1.0, 0, {});
    for (const WeaponRecord& weapon : weapons_) {
      // The weapon id is an index into both tables, so id 250 must be skipped; its damage then
      // reads Undefined. Weapons without a first load have no curve to build.
      if (weapon.id >= kDamageTableWeaponIds || !weapon.loads[0]) continue;
      std::ostringstream errors;
      // Built for hexes of 100 metres, in the first load slot of the weapon's row.
      BuildLoadDamageCurve(*weapon.loads[0], 100, (*soft_)[weapon.id][0], (*hard_)[weapon.id][0], errors);
    }
  }

  // The tables are passed as plain pointers and stay owned by the fixture.
  ParameterReportSource Source(int variant = kSiegeEngineVariant) const {
    ParameterReportSource source{*game_->GetPdtTable(), Nations(), weapons_, soft_.get(), hard_.get()};
    source.engineVariant = variant;
    source.hasArcherStakes = true;
    return source;
  }

  std::string Report(const ParameterReportSource& source) const { return ParameterReport(source).Text(); }

  // Gives the game's own table, so a test can change a parameter and make a second report from it.
  PdtTable& Table() { return *game_->GetPdtTable(); }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;

private:
  void AddLoad(int id, double maxRange) {
    LoadRecord load;
    load.id = id;
    load.minRange = 0;
    load.effRange = maxRange / 2;
    load.maxRange = maxRange;
    load.softDamage = 2.0;
    load.hardDamage = 0.5;
    load.effDamage = 0.8;
    loads_.Append(load);
  }

  void AddWeapon(int id, const char* name, double attack, double defence, std::uint32_t flags,
                 std::initializer_list<const LoadRecord*> loads) {
    WeaponRecord weapon;
    weapon.id = id;
    weapon.name = name;
    weapon.meleeAttack = attack;
    weapon.meleeDefense = defence;
    weapon.flags = flags;
    int slot = 0;
    // Slots fill from the front and the others keep their default, so the first slot alone tells
    // whether a weapon has a load.
    for (const LoadRecord* load : loads) weapon.loads[slot++] = load;
    weapons_.Append(weapon);
  }

  LinkedList<LoadRecord> loads_;
  LinkedList<WeaponRecord> weapons_;
  std::unique_ptr<LoadDamageTable> soft_ = std::make_unique<LoadDamageTable>();
  std::unique_ptr<LoadDamageTable> hard_ = std::make_unique<LoadDamageTable>();
};

// The section that starts with the title, up to and including its closing blank line.
std::string Section(const std::string& report, const std::string& title) {
  const std::size_t start = report.find(title);
  if (start == std::string::npos) return "(no section " + title + ")";
  const std::size_t end = report.find("\r\n\r\n", start);
  return report.substr(start, end == std::string::npos ? std::string::npos : end + 4 - start);
}

// Points into the source tree, so updating the golden text changes the file kept with the tests.
std::string GoldenPath() { return std::string(FWN_TEST_SOURCE_DIR) + "/kvb/kvb/reports/golden/parameter-report.txt"; }

// With FWN_UPDATE_GOLDEN set the test writes the golden text instead of comparing it.
TEST_F(ParameterReportFixture, TheWholeReportMatchesItsGoldenText) {
  const std::string report = Report(Source());
  if (std::getenv("FWN_UPDATE_GOLDEN")) {
    // Binary here and when reading, so that the "\r\n" line ends are neither translated nor
    // doubled.
    std::ofstream(GoldenPath(), std::ios::binary) << report;
    // Leaves the test at once and marks it as skipped, so an update run does not pass for a
    // comparison.
    GTEST_SKIP() << "golden text written";
  }
  std::ifstream golden(GoldenPath(), std::ios::binary);
  ASSERT_TRUE(golden) << GoldenPath();
  std::ostringstream expected;
  expected << golden.rdbuf();
  EXPECT_EQ(report, expected.str());
}

TEST_F(ParameterReportFixture, AZeroBaseReadsUndefinedAndAZeroDivisorError) {
  const std::string report = Report(Source());
  // Each line is looked up within its own section, since a nation such as Ferrowen has lines in
  // several of them.
  const std::pair<const char*, const char*> lines[] = {
      {"Ammo Loss Values", "    Ferrowen:               Undefined   Undefined           5%\r\n"},
      {"Stacking Parameters", "    Art Max Stacking:       16 guns     Cav Max Stacking:       ERROR\r\n"},
      {"Nation Modifiers", "    Ferrowen:               ERROR            0%         8           10%\r\n"},
      {"Nation Modifiers", "    Holt Reach:             20%            0%         8           10%\r\n"},
      {"CoM Fire", "    Ferrowen:               0%          0%             0              0\r\n"},
      {"CoM Fire", "    Holt Reach:             ERROR          0%             0              0\r\n"},
      {"Leader Loss Values", "    Ferrowen:               10%          5%         20%         10%         15%\r\n"},
  };
  for (const auto& [section, line] : lines) EXPECT_NE(Section(report, section).find(line), std::string::npos) << line;
  Table().leaderLoss.base = 0;
  Table().stacking.menPerGun = 0;
  // The first report is finished text, so a new one has to be made after the changes. The zero
  // base now spoils all five leader columns, and the zero men per gun the artillery limit.
  const std::string zeroBases = Report(Source());
  EXPECT_NE(zeroBases.find("    Ferrowen:               Undefined   Undefined   Undefined   Undefined   Undefined\r\n"),
            std::string::npos);
  EXPECT_NE(zeroBases.find("    Art Max Stacking:       ERROR       Cav Max Stacking:       ERROR\r\n"), std::string::npos);
}

TEST_F(ParameterReportFixture, WithoutVariantOneTheFortAndSiegeLinesAreLeftOut) {
  const std::string report = Report(Source(2));
  // The section is compared whole, so a fort line left in it would fail here as well as in the
  // loop below.
  EXPECT_EQ(Section(report, "Fortification Values"),
            "Fortification Values\r\n"
            "    Abatis Movement:  6           Abatis Fire:      0%\r\n"
            "    Trench Movement:  6           Trench Fire:      -50%\r\n"
            "\r\n");
  for (const char* absent : {"Wall Damage", "Max Fort Stacking", "Fort Wall Height", "Siege"}) {
    EXPECT_EQ(report.find(absent), std::string::npos) << absent;
  }
  EXPECT_NE(report.find("    Dawn:                   6:05        Dusk:                   17:05\r\n"), std::string::npos);
}

// A load of 250 metres reaches 3 hexes of 100 metres and 7 of 40; the tables hold the
// steps of the scale they were built for.
TEST_F(ParameterReportFixture, DamageRowsRunToTheLoadsLastHexAndStayInsideTheTables) {
  const std::string report = Report(Source());
  const std::size_t bowStart = report.find("    > Longbow");
  // Cuts the bow's entry at the header of the next weapon, so that rows of the guns cannot satisfy
  // or spoil the checks.
  const std::string bow = report.substr(bowStart, report.find("    > Club") - bowStart);
  // 250 metres over hexes of 100 make 2.5, rounded up to 3: a row for hex 3 must be there and none
  // for hex 4.
  EXPECT_NE(bow.find(" at 3 hexes\r\n"), std::string::npos) << bow;
  EXPECT_EQ(bow.find(" at 4 hexes"), std::string::npos) << bow;
  EXPECT_NE(bow.find(" at 1 hex\r\n"), std::string::npos) << bow;
  const std::string gun = report.substr(report.find("    > Great Gun"));
  EXPECT_NE(gun.find("Damage values (soft/hard):\r\n        Undefined\r\n"), std::string::npos) << gun;
  // The Bombard's load would reach 120 hexes, but its rows must stop at the last step the tables
  // hold.
  EXPECT_EQ(report.find(" at 100 hexes"), std::string::npos);
  EXPECT_EQ(report.find("No Weapon"), std::string::npos);
}

}  // namespace
