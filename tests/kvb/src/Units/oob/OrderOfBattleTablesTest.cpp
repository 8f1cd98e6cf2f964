/*
 * Checks how an order of battle reads its load and weapon tables and how units, ships and type
 * names depend on them. A test writes small JSON files into a temporary folder, reads them with
 * ReadTables, and then parses one-unit trees with ReadUnit. The tables have to be read before the
 * units, because a unit looks up its weapon by id in them. Other tests cover the exact failure
 * messages and the refusal of records too large for the damage tables, and one reads the game
 * home's own data.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "common/addons/Logging.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/ItemNames.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/oob/WeaponRecord.h"
#include "tests/kvb/src/Units/oob/OobTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Only the ID varies. The range test further down searches for the exact text of MAX_RANGE,
// spacing included, so a change of format here must be made there too.
std::string Load(int id) {
  return "{\"ID\": " + std::to_string(id) +
         ", \"NAME\": \"Stone\", \"MIN_RANGE\": 0, \"EFF_RANGE\": 100, \"MAX_RANGE\": 200, \"SOFT_DMG\": 1,"
         " \"HARD_DMG\": 2, \"EFF_DMG%\": 1.5, \"ANIMATION\": 1, \"EXPLOSION\": 2, \"FIRING\": 3}";
}

// The first slot names load 1, so the load table written beside it needs Load(1) if that slot is
// to be filled; the 0 in the other two slots stands for no load.
std::string Weapon(int id, char type) {
  return "{\"ID\": " + std::to_string(id) + ", \"NAME\": \"Weapon " + std::to_string(id) + "\", \"TYPE\": \"" +
         type + "\", \"MELEE_ATT\": 1, \"MELEE_DEF\": 1, \"LOAD_1\": 1, \"LOAD_2\": 0, \"LOAD_3\": 0}";
}

// Weapons whose type letters the unit rules look at.
const std::string kWeapons = "[" + Weapon(1, 'H') + "," + Weapon(2, 'Q') + "," + Weapon(3, 'N') + "," +
                             Weapon(4, 'P') + "," + Weapon(5, 'U') + "," + Weapon(6, 'L') + "," + Weapon(7, 'X') + "]";

class OrderOfBattleTablesTest : public FerrowenTitleTest {
protected:
  // Writes the data files that are given; a file left out is missing.
  void WriteData(std::optional<std::string> loads, std::optional<std::string> weapons) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a test reads it.
    if (loads) std::ofstream(folder / "Loads.dat") << *loads;
    if (weapons) std::ofstream(folder / "Weapons.dat") << *weapons;
  }

  bool ReadTables() {
    error = "";
    return oob.ReadDataTables(folder.Path(), error);
  }

  // One brigade holding one unit line.
  const Item& ReadUnit(const std::string& unitLine) {
    // Each read replaces the tree, so the returned reference holds only until the next read. A
    // caller that loops must fetch the unit anew.
    const bool read = ReadText("3\nFerrowen B Brigade\n\tBegin\n\t" + unitLine + "\n\tEnd\n");
    // An ASSERT macro cannot stand in a function that returns a value, so a failed read is
    // recorded here and the function goes on.
    EXPECT_TRUE(read) << error;
    const auto& brigade = static_cast<const CompoundItem&>(*oob.Items().Head()->value);
    return *brigade.Children().Head()->value;
  }

  TempFolder folder;
};

TEST_F(OrderOfBattleTablesTest, WeaponsStartWithTheBuiltInNoWeapon) {
  WriteData("[" + Load(1) + "]", "[" + Weapon(4, 'A') + "," + Weapon(5, 'B') + "," + Weapon(6, 'C') + "]");
  ASSERT_TRUE(ReadTables()) << error;
  EXPECT_EQ(oob.Loads().Count(), 1);
  // Three weapons from the file and the built-in one make 4.
  ASSERT_EQ(oob.Weapons().Count(), 4);
  const WeaponRecord& none = oob.Weapons().Head()->value;
  EXPECT_EQ(none.id, 0);
  EXPECT_EQ(none.name, "No Weapon");
  EXPECT_DOUBLE_EQ(none.meleeAttack, 0.1);
  EXPECT_DOUBLE_EQ(none.meleeDefense, 0.1);
  EXPECT_EQ(none.flags, 0u);
  EXPECT_EQ(none.loads[0], nullptr);
  // At counts from 1: position 1 holds "No Weapon" and position 2 the first weapon of the file.
  EXPECT_EQ(oob.Weapons().At(2)->value.id, 4);
  // The addresses are compared because a weapon points at the load inside the tree's own list and
  // holds no copy.
  EXPECT_EQ(oob.Weapons().At(2)->value.loads[0], &oob.Loads().Head()->value);
}

TEST_F(OrderOfBattleTablesTest, BothTablesReportTheirCountInTheSameWords) {
  SetLogFolder(folder.Path().string());
  WriteData("[" + Load(1) + "," + Load(2) + "]", "[" + Weapon(4, 'A') + "," + Weapon(5, 'B') + "]");
  ASSERT_TRUE(ReadTables()) << error;
  const std::string log = ReadWholeFile(folder / "Logs" / "engine.log");
  SetLogFolder("");
  EXPECT_THAT(log, HasSubstr("] Successfully parsed 2 loads from the JSON file.\n"));
  // This line counts weapons although it says loads: two from the file and the built-in one give
  // 3.
  EXPECT_THAT(log, HasSubstr("] Successfully parsed 3 loads from the JSON file.\n"));  // "No Weapon" included
}

TEST_F(OrderOfBattleTablesTest, FailuresAreReportedWithTheirMessage) {
  const std::string loads = "[" + Load(1) + "]";
  // The message is a matcher, so a plain string has to equal the whole error text, while the AllOf
  // entries check parts of it and leave the JSON library's wording open.
  struct Case {
    const char* what;
    std::optional<std::string> loads;
    std::optional<std::string> weapons;
    ::testing::Matcher<std::string> message;
  };
  const Case cases[] = {
      {"no loads", std::nullopt, kWeapons, "Could not open file: " + (folder / "Loads.dat").string()},
      {"no weapons", loads, std::nullopt, "Could not open file: " + (folder / "Weapons.dat").string()},
      {"loads not an array", "{}", kWeapons, "Invalid or missing loads.dat"},
      {"weapons not an array", loads, "7", "Invalid or missing weapons.dat"},
      {"load without a key", "[{\"ID\": 1}]", kWeapons,
       AllOf(HasSubstr("'NAME' not found"), EndsWith("\nError parsing load from loads.dat"))},
      {"weapon of the wrong type", loads, "[" + Weapon(1, 'A') + ", {\"ID\": \"one\"}]",
       AllOf(HasSubstr("must be number"), EndsWith("\nError parsing weapon from weapons.dat"))},
      {"broken loads", "[{", kWeapons,
       AllOf(StartsWith("An error occurred: [json.exception.parse_error"), HasSubstr("Loads.dat"))},
      {"broken weapons", loads, "[1,",
       AllOf(StartsWith("An error occurred: [json.exception.parse_error"), HasSubstr("Weapons.dat"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // WriteData leaves a file alone when it is given no text, so without the removal the "no
    // weapons" case would find the file of the case before it. Removing a file that does not exist
    // is no error.
    std::filesystem::remove(folder / "Loads.dat");
    std::filesystem::remove(folder / "Weapons.dat");
    WriteData(c.loads, c.weapons);
    EXPECT_FALSE(ReadTables());
    EXPECT_THAT(error.str(), c.message);
  }
}

TEST_F(OrderOfBattleTablesTest, ReadingTheTablesClearsTheTreeThatPointsIntoThem) {
  WriteData("[" + Load(1) + "]", kWeapons);
  ASSERT_TRUE(ReadTables()) << error;
  ReadUnit("U 300 2 H 1 0 30 0 3 12 2 0 Knights");
  // The knights point at a weapon in the table that this second read replaces, so the tree has to
  // be emptied along with it.
  ASSERT_TRUE(ReadTables()) << error;
  EXPECT_TRUE(oob.Items().IsEmpty());
}

TEST_F(OrderOfBattleTablesTest, UnitsAndShipsFindTheirWeaponsById) {
  WriteData("[" + Load(1) + "]", kWeapons);
  ASSERT_TRUE(ReadTables()) << error;
  // Id 0 finds the built-in record, while 99 and -1 find none and leave a null pointer, so "No
  // Weapon" and an unknown weapon stay distinct. On a unit line the id follows the type letter; on
  // the ship line it is the fourth number, here 3.
  struct Case {
    const char* line;
    const char* weapon;  // null: none
  };
  for (const Case& c : {Case{"U 100 2 I 0 0 1 0 3 6 2 0 Followers", "No Weapon"},
                        Case{"U 100 2 I 6 0 1 0 3 6 2 0 Foot", "Weapon 6"},
                        Case{"U 100 2 I 99 0 1 0 3 6 2 0 Foot", nullptr},
                        Case{"U 100 2 I -1 0 1 0 3 6 2 0 Foot", nullptr},
                        Case{"G 1 150 2 3 6 8 0 40 Heron", "Weapon 3"}}) {
    SCOPED_TRACE(c.line);
    const Item& item = ReadUnit(c.line);
    if (c.weapon) {
      ASSERT_NE(item.Weapon(), nullptr);
      EXPECT_EQ(item.Weapon()->name, c.weapon);
    } else {
      EXPECT_EQ(item.Weapon(), nullptr);
    }
  }
}

// In siege titles some weapons bring abilities; what is written back is the file's own mask.
TEST_F(OrderOfBattleTablesTest, SiegeWeaponsBringAbilities) {
  WriteData("[" + Load(1) + "]", kWeapons);
  ASSERT_TRUE(ReadTables()) << error;
  // The last number before the name is the file's own mask, and the unit's letter together with
  // the weapon's type letter decides what is added. Knights of letter H with weapon 1, type H,
  // have 4 and gain 16 and 128, which gives 148. Infantry with the same weapon gain nothing, and
  // neither does an engine whose id 99 finds no weapon.
  struct Case {
    const char* line;
    unsigned abilities;  // of the eight low bits
  };
  const Case cases[] = {
      {"U 300 2 H 1 0 30 0 3 12 2 4 Knights", 4 | 16 | 128},
      {"U 300 2 L 1 0 30 0 3 12 2 0 Light Horse", 16 | 128},
      {"U 2 2 A 2 0 20 0 1 4 2 0 Springald", 32},
      {"U 2 2 J 3 0 20 0 1 4 2 1 Ram", 1 | 2 | 64},
      {"U 2 2 B 4 0 20 0 1 4 2 0 Tower", 2},
      {"U 2 2 A 5 0 20 0 1 4 2 0 Sling Engine", 16},
      {"U 2 2 C 5 0 20 0 1 4 2 0 Horse Engine", 0},
      {"U 300 2 I 1 0 30 0 3 12 2 0 Foot With Lances", 0},
      {"U 2 2 A 7 0 20 0 1 4 2 0 Other Engine", 0},
      {"U 2 2 A 99 0 20 0 1 4 2 0 Unarmed Engine", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Item& unit = ReadUnit(c.line);
    unsigned abilities = 0;
    // Rebuilds the mask one bit at a time from the answers, so an ability too many shows up as
    // well as a missing one.
    for (unsigned bit = 1; bit <= 128; bit <<= 1) abilities |= unit.HasAbility(bit) ? bit : 0;
    EXPECT_EQ(abilities, c.abilities);
    // The written line has to equal the line read: if added abilities leaked into the mask, the
    // knights' 4 would come out as 148.
    EXPECT_THAT(WrittenText(), HasSubstr(std::string(c.line) + "\n"));
  }
  UseTitleValues(1, 5);
  EXPECT_FALSE(ReadUnit("U 300 2 H 1 0 30 0 3 12 2 0 Knights").HasAbility(16 | 128)) << "not a siege title";
}

TEST_F(OrderOfBattleTablesTest, UnitTypeNames) {
  WriteData("[" + Load(1) + "]", kWeapons);
  ASSERT_TRUE(ReadTables()) << error;
  // The same letter can give different names. L is a "Lancer" with weapon 6, type L, but has no
  // name with weapon 7; C is "Light" in variant 1 and "Horse" in variant 2; P is "Pioneer" in
  // variant 0 and "Sapper" in variant 1.
  struct Case {
    char letter;
    int weapon;
    int variant;
    const char* name;
  };
  const Case cases[] = {
      {'D', 6, 1, "Dragoon"},   {'H', 6, 1, "Heavy"},     {'K', 6, 1, "Irregular"}, {'L', 6, 1, "Lancer"},
      {'L', 7, 1, ""},          {'C', 7, 1, "Light"},     {'C', 7, 2, "Horse"},     {'A', 7, 1, "Heavy"},
      {'B', 7, 1, "Field"},     {'B', 7, 3, "Light"},     {'J', 7, 1, "Heavy"},     {'P', 7, 1, "Sapper"},
      {'P', 7, 0, "Pioneer"},   {'V', 7, 1, "Light"},     {'W', 7, 1, "Civilians"}, {'M', 7, 1, "Restricted"},
      {'G', 7, 1, "Guard"},     {'I', 7, 1, ""},          {'I', 0, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter) + " weapon " + std::to_string(c.weapon) + " variant " +
                 std::to_string(c.variant));
    UseTitleValues(c.variant, 9);
    const Item& unit =
        ReadUnit(std::string("U 100 2 ") + c.letter + " " + std::to_string(c.weapon) + " 0 1 0 3 6 2 0 Unit");
    EXPECT_STREQ(UnitTypeName(unit), c.name);
  }
}

// The game home's orders of battle arm every unit and ship from the game home's tables,
// and name the title's nations in its own order.
TEST_F(OrderOfBattleTablesTest, GameHomeDataFitTogether) {
  // Indices 1, 4 and 6 are sampled, so a nation inserted or moved in the title's row shows up as a
  // wrong name.
  EXPECT_EQ(Nations().NationName(kHoltReach), "Holt Reach");
  EXPECT_EQ(Nations().NationName(kMarcherLeague), "Marcher League");
  EXPECT_EQ(Nations().NationName(kOrrin), "Isle of Orrin");
  ASSERT_TRUE(oob.ReadDataTables(DataFolder(), error)) << error;
  for (const char* name : {"TarrowFord.oob", "Veldmark.oob"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(oob.ReadFile(OobDataFile(name), error)) << error;
    LinkedList<Item*> items;
    oob.CollectUnits(items);
    for (Item* child : items) {
      const Item& item = *child;
      // CollectUnits also returns leaders and supplies, which need no weapon, so the check is
      // limited to units and ships.
      const bool armed = item.Kind() == ItemKind::Unit || item.IsShip();
      EXPECT_TRUE(!armed || item.Weapon()) << item.Name() << " weapon " << item.WeaponId();
    }
  }
}

// Records the damage tables cannot hold are refused with the file, the line and why.
TEST_F(OrderOfBattleTablesTest, RecordsBeyondTheDamageTablesAreRefusedWhereTheyStand) {
  WriteData("[" + Load(1) + "]", "[\n" + Weapon(4, 'A') + ",\n" + Weapon(200, 'B') + "\n]");
  EXPECT_FALSE(ReadTables());
  EXPECT_THAT(error.str(), HasSubstr("Weapons.dat, line 3: weapon ID 200 lies outside the damage tables (0 to 199)"));

  WriteData("[" + Load(1) + "]", "[" + Weapon(-1, 'A') + "]");
  EXPECT_FALSE(ReadTables());
  EXPECT_THAT(error.str(), HasSubstr("Weapons.dat, line 1: weapon ID -1 lies outside"));

  std::string far = Load(2);
  // The 16 is the length of the replaced text, from the opening quote to the last digit of 200. A
  // different count would damage the JSON and the test would fail for another reason.
  far.replace(far.find("\"MAX_RANGE\": 200"), 16, "\"MAX_RANGE\": 5000");
  WriteData("[" + Load(1) + ",\n\n" + far + "]", "[" + Weapon(4, 'A') + "]");
  EXPECT_FALSE(ReadTables());
  EXPECT_THAT(error.str(), HasSubstr("Loads.dat, line 3: load 2 reaches 5000 metres, beyond the damage tables' 3960"));
}

}  // namespace
