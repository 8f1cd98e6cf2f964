/*
 * Checks how an item's kind, arm and count, together with the title's variant and game, turn into
 * display words and a ship factor. The fixture reads one small brigade before each of its tests,
 * which then fetch items by path. The side names need no items: they come from a global that their
 * test replaces and puts back.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/addons/StartupValues.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "tests/kvb/src/Units/oob/OobTestSupport.h"

namespace {

// One item of each kind that the words depend on, by path.
class ItemNamesTest : public FerrowenTitleTest {
protected:
  void SetUp() override {
    FerrowenTitleTest::SetUp();
    // Children are numbered from 1 in the order of their lines, so a line inserted in the middle
    // shifts the paths after it. A failed ASSERT here keeps the test body from running on a
    // half-read tree.
    ASSERT_TRUE(ReadText("3\nFerrowen B Brigade\n\tBegin\n"
                         "\tL 20 3 12 8 Colonel\n"             // 1.1
                         "\tU 500 2 I 2 0 1 0 3 6 2 0 Foot\n"  // 1.2
                         "\tU 6 2 A 7 0 20 0 1 4 2 0 Guns\n"   // 1.3
                         "\tU 6 2 C 7 0 21 0 1 10 2 0 Horse Guns\n"  // 1.4
                         "\tU 300 2 H 5 0 30 0 3 12 2 0 Horse\n"     // 1.5
                         "\tS 30 0 4 1 Wagons\n"                     // 1.6
                         "\tG 3 120 2 9 6 10 0 40 Flotilla\n"        // 1.7
                         "\tH 2 80 2 9 8 6 0 41 Gunboats\n"          // 1.8
                         "\tEnd\n"))
        << error;
  }

  // Dereferences the lookup result, so the path must be one of those read in SetUp.
  const Item& At(const char* path) { return *oob.FindByPath(path); }
};

TEST_F(ItemNamesTest, ShipCountFactor) {
  const Item& ship = At("1.7");
  struct Case {
    int count;
    double factor;
  };
  // The expected factor starts at 0.4 and rises by 0.0625 a ship: five ships give 0.4 + 4 x 0.0625
  // = 0.65. The counts tried outside 1 to 9 give 0.
  for (const Case& c : {Case{1, 0.4}, Case{2, 0.4625}, Case{5, 0.65}, Case{9, 0.9}, Case{0, 0.0}, Case{10, 0.0},
                        Case{-1, 0.0}}) {
    EXPECT_DOUBLE_EQ(ShipCountFactor(ship, c.count), c.factor) << c.count;
  }
  EXPECT_DOUBLE_EQ(ShipCountFactor(At("1.8"), 1), 0.4);
  EXPECT_DOUBLE_EQ(ShipCountFactor(At("1.3"), 1), 0.0);
}

TEST_F(ItemNamesTest, CountNounsByKindTitleAndNumber) {
  struct Case {
    const char* path;
    int variant;
    int game;
    int count;
    const char* noun;
  };
  // Zero takes the plural for men, supplies, ships and guns, but a siege engine stays singular at
  // 0. The title decides too: 1.3 is a siege engine in variant 1 with game 9, yet a gun with game
  // 5 or in variant 2, where ships are also counted in guns.
  const Case cases[] = {
      {"1.2", 1, 9, 1, "Man"},          {"1.2", 1, 9, 0, "Men"},
      {"1.1", 1, 9, 2, "Men"},          {"1.6", 1, 9, 1, "Supply"},
      {"1.6", 1, 9, 0, "Supplies"},     {"1.7", 1, 9, 1, "Ship"},
      {"1.8", 1, 9, 0, "Ships"},        {"1.3", 1, 9, 1, "Siege Engine"},
      {"1.3", 1, 9, 0, "Siege Engine"}, {"1.4", 1, 9, 2, "Siege Engines"},
      {"1.3", 1, 5, 1, "Gun"},          {"1.3", 2, 9, 0, "Guns"},
      {"1.7", 2, 9, 3, "Guns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " variant " + std::to_string(c.variant) + " game " + std::to_string(c.game) +
                 " count " + std::to_string(c.count));
    UseTitleValues(c.variant, c.game);
    EXPECT_STREQ(ItemCountNoun(At(c.path), c.count), c.noun);
  }
}

TEST_F(ItemNamesTest, ArmNames) {
  struct Case {
    const char* path;
    const char* name;
  };
  for (const Case& c : {Case{"1", "Unknown"}, Case{"1.1", "Unknown"}, Case{"1.2", "Infantry"},
                        Case{"1.3", "Artillery"}, Case{"1.4", "Artillery"}, Case{"1.5", "Cavalry"},
                        Case{"1.6", "Wagons"}, Case{"1.7", "Ship"}, Case{"1.8", "Shallow"}}) {
    EXPECT_STREQ(ArmName(At(c.path)), c.name) << c.path;
  }
}

TEST_F(ItemNamesTest, NoTypeNameWithoutAWeapon) {
  EXPECT_STREQ(UnitTypeName(At("1.5")), "");
  EXPECT_STREQ(UnitTypeName(At("1.1")), "");
}

TEST(SideNameTest, NamesOfTheTwoSidesAndNoOther) {
  // The names are global, so they must be put back for other tests. EXPECT carries on after a
  // failure, so the restoring line is still reached.
  const auto saved = sideNames;
  sideNames = {CharString("Crown of Ferrowen"), CharString("Marcher League")};
  EXPECT_STREQ(SideName(0), "Crown of Ferrowen");
  EXPECT_STREQ(SideName(1), "Marcher League");
  EXPECT_STREQ(SideName(-1), "Unknown");
  EXPECT_STREQ(SideName(2), "Unknown");
  sideNames = saved;
}

}  // namespace
