/*
 * Checks how single load and weapon records are parsed from JSON, looked up by id and asked about
 * melee. The fixtures are complete, valid elements, and a test changes or erases one or more keys
 * to see the effect. Loads come first throughout, since a weapon resolves its load ids against a
 * list of parsed loads and keeps pointers into it. The last test applies the same parsers to the
 * shipped data files.
 */
#include "kvb/src/Units/oob/WeaponRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Whole numbers and reals are mixed on purpose: MIN_RANGE and MAX_RANGE are integers here, and the
// parser has to accept them for real fields.
json LoadFixture(int id) {
  return json{{"ID", id},          {"NAME", "Bodkin Arrow"}, {"MIN_RANGE", 0},   {"EFF_RANGE", 150.0},
              {"MAX_RANGE", 300},  {"SOFT_DMG", 1.0},        {"HARD_DMG", 0.2},  {"EFF_DMG%", 1.5},
              {"ANIMATION", 1},    {"EXPLOSION", -1},        {"FIRING", 2}};
}

json WeaponFixture() {
  return json{{"ID", 4},         {"NAME", "Arbalest"}, {"TYPE", "D"},    {"MELEE_ATT", 0.5},
              {"MELEE_DEF", 0.8}, {"FLAGS", "!-"},     {"LOAD_1", 1},    {"LOAD_2", 2},
              {"LOAD_3", 0}};
}

LinkedList<LoadRecord> TwoLoads() {
  LinkedList<LoadRecord> loads;
  for (int id : {1, 2}) {
    LoadRecord load;
    std::string error;
    EXPECT_TRUE(load.Parse(LoadFixture(id), error)) << error;
    loads.Append(load);
  }
  // Weapons parsed against this list point into it, so a test that compares or follows those
  // pointers must keep the list in a variable.
  return loads;
}

TEST(LoadRecordTest, ParsesEveryField) {
  LoadRecord load;
  std::string error;
  ASSERT_TRUE(load.Parse(LoadFixture(7), error)) << error;
  EXPECT_EQ(load.id, 7);
  EXPECT_TRUE(load.name == "Bodkin Arrow");
  EXPECT_EQ(load.minRange, 0.0);
  EXPECT_EQ(load.effRange, 150.0);
  EXPECT_EQ(load.maxRange, 300.0);
  EXPECT_EQ(load.softDamage, 1.0);
  EXPECT_EQ(load.hardDamage, 0.2);
  EXPECT_EQ(load.effDamage, 1.5);
  EXPECT_EQ(load.animation, 1);
  EXPECT_EQ(load.explosion, -1);
  EXPECT_EQ(load.firing, 2);
}

TEST(LoadRecordTest, AMissingKeyFailsWithTheLibrarysMessageAndKeepsWhatWasRead) {
  json element = LoadFixture(3);
  element.erase("ANIMATION");
  LoadRecord load;
  std::string error = "earlier text";
  EXPECT_FALSE(load.Parse(element, error));
  EXPECT_THAT(error, HasSubstr("key 'ANIMATION' not found"));
  EXPECT_EQ(load.id, 3);
  EXPECT_EQ(load.effDamage, 1.5);
  // Fields are read in order and parsing stops at the missing key, so the ones before it keep what
  // was read and the rest their default of -1.
  EXPECT_EQ(load.animation, -1);
  EXPECT_EQ(load.explosion, -1);
  // FIRING is 2 in the fixture, so -1 proves that it was not read; EXPLOSION is -1 in the fixture
  // too and could not show this.
  EXPECT_EQ(load.firing, -1);
}

TEST(LoadRecordTest, WrongTypesFail) {
  // Numbers are checked before they are narrowed: 4294967297 is 2^32 + 1 and would otherwise wrap
  // to id 1.
  struct Case {
    const char* key;
    json value;
    const char* message;
  } cases[] = {
      {"MAX_RANGE", "300", "type must be number, but is string"},
      {"NAME", 5, "type must be string, but is number"},
      {"ID", json::array(), "type must be number, but is array"},
      {"FIRING", 1e12, "out of the 32-bit range"},
      {"ID", 4294967297ull, "out of the 32-bit range"},
  };
  for (const Case& c : cases) {
    json element = LoadFixture(1);
    element[c.key] = c.value;
    LoadRecord load;
    std::string error;
    EXPECT_FALSE(load.Parse(element, error)) << c.key;
    EXPECT_THAT(error, HasSubstr(c.message)) << c.key;
  }
  LoadRecord load;
  std::string error;
  // An element that is an array and not an object must also come back as a failure with a message,
  // not as an exception.
  EXPECT_FALSE(load.Parse(json::array({1, 2}), error));
  EXPECT_FALSE(error.empty());
}

TEST(LoadRecordTest, IntegersTakeRealsTruncatedAndBooleans) {
  json element = LoadFixture(1);
  element["ID"] = 7.9;
  element["EXPLOSION"] = -2.7;
  element["FIRING"] = true;
  LoadRecord load;
  std::string error;
  ASSERT_TRUE(load.Parse(element, error)) << error;
  EXPECT_EQ(load.id, 7);
  // Truncation goes towards zero: -2.7 becomes -2, where rounding down would give -3.
  EXPECT_EQ(load.explosion, -2);
  EXPECT_EQ(load.firing, 1);
}

TEST(WeaponRecordTest, ParsesEveryFieldAndResolvesLoads) {
  const LinkedList<LoadRecord> loads = TwoLoads();
  WeaponRecord weapon;
  std::string error;
  ASSERT_TRUE(weapon.Parse(WeaponFixture(), loads, error)) << error;
  EXPECT_EQ(weapon.id, 4);
  EXPECT_TRUE(weapon.name == "Arbalest");
  EXPECT_EQ(weapon.type, 'D');
  EXPECT_EQ(weapon.meleeAttack, 0.5);
  EXPECT_EQ(weapon.meleeDefense, 0.8);
  // The fixture's "!-" sets one bit for each of its two characters.
  EXPECT_EQ(weapon.flags, kWeaponMustSetUp | kWeaponPoorMelee);
  EXPECT_EQ(weapon.loads[0], FindLoadById(1, loads));
  EXPECT_EQ(weapon.loads[1], FindLoadById(2, loads));
  EXPECT_EQ(weapon.loads[2], nullptr);
  EXPECT_FALSE(weapon.FiresInMeleeOnly());
}

TEST(WeaponRecordTest, ALoadIdThatNamesNoLoadLeavesItsSlotEmpty) {
  const LinkedList<LoadRecord> loads = TwoLoads();
  json element = WeaponFixture();
  // An unknown id is tolerated and leaves a null slot, so code that uses the slots has to check
  // them. A missing LOAD key, by contrast, fails the parse, as the end of the test shows.
  element["LOAD_2"] = 99;
  WeaponRecord weapon;
  std::string error;
  ASSERT_TRUE(weapon.Parse(element, loads, error)) << error;
  EXPECT_NE(weapon.loads[0], nullptr);
  EXPECT_EQ(weapon.loads[1], nullptr);
  element.erase("LOAD_3");
  EXPECT_FALSE(weapon.Parse(element, loads, error));
  EXPECT_THAT(error, HasSubstr("key 'LOAD_3' not found"));
}

TEST(WeaponRecordTest, FlagsStringSetsOneBitPerKnownCharacter) {
  // Order does not matter, a repeated character sets its bit once, and unknown characters are
  // skipped: "x#y$" gives 32 + 64 = 96. The eight known characters together give 255.
  struct Case {
    const char* text;
    std::uint32_t bits;
  } cases[] = {
      {"+!", 9}, {"!+", 9}, {"abc", 0}, {"", 0}, {"+@*!^#$-", 255}, {"--", kWeaponPoorMelee}, {"x#y$", 96},
  };
  for (const Case& c : cases) EXPECT_EQ(WeaponRecord::ParseFlags(c.text), c.bits) << c.text;

  json element = WeaponFixture();
  element.erase("FLAGS");
  WeaponRecord weapon;
  std::string error;
  // FLAGS may be absent and then means no flags, but a value that is not a string fails. The
  // temporary list of loads ends with this statement, so the weapon's load pointers must not be
  // followed afterwards.
  ASSERT_TRUE(weapon.Parse(element, TwoLoads(), error)) << error;
  EXPECT_EQ(weapon.flags, 0u);
  element["FLAGS"] = 9;
  EXPECT_FALSE(weapon.Parse(element, TwoLoads(), error));
  EXPECT_THAT(error, HasSubstr("type must be string"));
}

TEST(WeaponRecordTest, MeleeValuesAreRoundedToTwoDecimalsAndTypeIsTheFirstCharacter) {
  json element = WeaponFixture();
  element["MELEE_ATT"] = 0.125;
  element["MELEE_DEF"] = 2.5;
  element["TYPE"] = "Longbow";
  WeaponRecord weapon;
  std::string error;
  ASSERT_TRUE(weapon.Parse(element, TwoLoads(), error)) << error;
  // 0.125 is 12.5 hundredths, and the half is rounded up to 0.13; cutting off would give 0.12.
  EXPECT_DOUBLE_EQ(weapon.meleeAttack, 0.13);
  EXPECT_DOUBLE_EQ(weapon.meleeDefense, 2.5);
  EXPECT_EQ(weapon.type, 'L');
  element["TYPE"] = "";
  ASSERT_TRUE(weapon.Parse(element, TwoLoads(), error)) << error;
  // An empty type is accepted and stored as the zero character.
  EXPECT_EQ(weapon.type, '\0');
}

TEST(WeaponRecordTest, WeaponsWithoutRangedLoadsFireInMeleeOnly) {
  WeaponRecord weapon;
  EXPECT_TRUE(weapon.FiresInMeleeOnly());
  LoadRecord blow;
  blow.maxRange = 0.0;
  // The third slot is used, so a check that looked at the first slot alone would not pass. The
  // weapon holds a pointer, so the later change to blow is seen without setting the slot again.
  weapon.loads[2] = &blow;
  EXPECT_TRUE(weapon.FiresInMeleeOnly());
  blow.maxRange = 1.0;
  EXPECT_TRUE(!weapon.FiresInMeleeOnly());
}

TEST(WeaponRecordTest, LookupsFindTheFirstRecordWithTheId) {
  LinkedList<WeaponRecord> weapons;
  WeaponRecord weapon;
  weapon.id = 3;
  weapon.name = "first";
  weapons.Append(weapon);
  // Append stores a copy, so renaming the variable does not touch the record already in the list.
  weapon.name = "second";
  weapons.Append(weapon);
  ASSERT_NE(FindWeaponById(3, weapons), nullptr);
  EXPECT_TRUE(FindWeaponById(3, weapons)->name == "first");
  EXPECT_EQ(FindWeaponById(4, weapons), nullptr);
  EXPECT_EQ(FindLoadById(1, LinkedList<LoadRecord>()), nullptr);
}

json ReadDataFile(const char* name) {
  std::ifstream in(std::string(FWN_SOURCE_HOME) + "/Data/" + name);
  // The parser throws on a missing or broken file, which ends the test before any record is
  // checked.
  return json::parse(in);
}

// The shipped tables parse whole, with unique ids, ranges inside the 100-step damage
// tables, every flag in use, and every load slot naming a load.
TEST(WeaponDataTest, ShippedTablesParseAndCoverEveryFlag) {
  const json loadArray = ReadDataFile("Loads.dat");
  ASSERT_TRUE(loadArray.is_array());
  LinkedList<LoadRecord> loads;
  std::set<int> loadIds;
  for (const json& element : loadArray) {
    LoadRecord load;
    std::string error;
    ASSERT_TRUE(load.Parse(element, error)) << error;
    EXPECT_TRUE(loadIds.insert(load.id).second) << "load id " << load.id << " twice";
    EXPECT_GT(load.maxRange, 0.0) << load.name.str();
    // One step of the damage tables is 40 metres and the last index is 99, so a load may reach
    // 3960 metres at most.
    EXPECT_LE(load.maxRange / 40.0, 99.0) << load.name.str();
    EXPECT_LE(load.minRange, load.effRange) << load.name.str();
    EXPECT_LE(load.effRange, load.maxRange) << load.name.str();
    loads.Append(load);
  }
  const json weaponArray = ReadDataFile("Weapons.dat");
  ASSERT_TRUE(weaponArray.is_array());
  std::set<int> weaponIds;
  std::uint32_t allFlags = 0;
  for (const json& element : weaponArray) {
    WeaponRecord weapon;
    std::string error;
    // The list of loads has to be complete by now, as an id is resolved while the weapon is
    // parsed.
    ASSERT_TRUE(weapon.Parse(element, loads, error)) << error;
    EXPECT_TRUE(weaponIds.insert(weapon.id).second) << "weapon id " << weapon.id << " twice";
    allFlags |= weapon.flags;
    for (int slot = 0; slot < kWeaponLoadSlots; ++slot) {
      // Slots count from 0 and keys from 1, so slot 0 reads LOAD_1. The cast turns the sum back
      // into a character, as '1' + slot is an int.
      const int id = element.at(std::string("LOAD_") + static_cast<char>('1' + slot)).get<int>();
      // Parse does not report an id that names no load, so the check is made here: a slot is
      // filled exactly when its id is not 0.
      EXPECT_EQ(weapon.loads[slot] != nullptr, id != 0) << weapon.name.str() << " slot " << slot + 1;
    }
  }
  EXPECT_GE(loads.Count(), 15);
  EXPECT_GE(weaponArray.size(), 20u);
  // The flags of all weapons are combined, so 255 means that each of the eight bits is set by at
  // least one of them.
  EXPECT_EQ(allFlags, 255u);
}

}  // namespace
