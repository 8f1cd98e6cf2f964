/*
 * Checks the text form of the scenario records: map units, groups, reinforcements, releases,
 * withdrawals, withdrawn units and scripts. The fixture builds a tiny order of battle in items_;
 * records name its items by path, so a line can only be read against items that hold the path.
 * Round-trip tests compare the exact text, read it back and write it again. Other tests feed
 * hand-made lines from older versions, or damaged and cut input, and check what is left in the
 * record afterwards. Nations and engineVariant are global, so the fixture resets them around each
 * test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "kvb/src/Units/state/AiScript.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/tables/NationTable.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/ReleaseEntry.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/WithdrawalEntry.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "tests/kvb/src/Units/oob/FakeItems.h"

namespace {

// Passed to Read where a test wants every field of the line to be read. Tests about older files
// pass their own version number instead.
constexpr int kCurrentVersion = 16;

// A small order of battle: a brigade holding a leader and two units of different nations.
class ScenarioRecordsTest : public ::testing::Test {
protected:
  // One test changes the global engine variant. Keeping the old value here and restoring it in the
  // destructor covers tests that an ASSERT ends early.
  ScenarioRecordsTest() : savedVariant_(engineVariant) {
    items_.Add("1", ItemKind::Level4, 0);
    items_.Add("1.1", ItemKind::Leader, 1);
    // The 600 matters to the strength test: it is what an empty or too large strength for 1.2 is
    // read as.
    items_.Add("1.2", ItemKind::Unit, 600, 0);
    items_.Add("1.3", ItemKind::Unit, 400, 1);
    Nations().Clear();
    Nations().AddNation(0, "Ferrowen");
    Nations().AddNation(1, "Marcher League");
  }
  ~ScenarioRecordsTest() override {
    Nations().Clear();
    engineVariant = savedVariant_;
  }

  // Sets only item and strength. The remaining fields keep their defaults, which the group test
  // shows as text: facing 1, place 1, five zeros and a final 64.
  MapUnit Unit(const std::string& path, int strength) const {
    MapUnit unit;
    unit.item = items_.FindByPath(path);
    unit.strength = strength;
    return unit;
  }

  // Works for any record whose Write takes a stream and the items, so all record types share one
  // way to get their text.
  template <class Record>
  std::string Written(const Record& record) const {
    std::ostringstream out;
    record.Write(out, items_);
    return out.str();
  }

  FakeItems items_;

private:
  int savedVariant_;
};

TEST_F(ScenarioRecordsTest, AUnitIsWrittenOnOneLineWithoutItsLoadOrAttackCommitment) {
  MapUnit unit = Unit("1.2", 550);
  unit.facing = DirectionSet(4);
  unit.place = DirectionSet(8);
  unit.fatigue = 120;
  unit.movementUsed = 3;
  unit.weaponReady = 40;
  // kCommittedToAttack is set on purpose so that its absence from the text can be seen: the 266240
  // written below is kDisordered and kTravel alone.
  unit.state = kDisordered | kCommittedToAttack | kTravel;
  unit.state2 = kColumnOfMarch;
  unit.miningDirection = HexDirection::DownLeft;
  unit.load = 2;
  // The order is path, facing, place, strength, fatigue, movement used, weapon readiness, state,
  // second state word, mining direction. The load of 2 has no field.
  EXPECT_EQ(Written(unit), "1.2 4 8 550 120 3 40 266240 4096 16");

  std::istringstream in(Written(unit));
  MapUnit read;
  std::string error;
  ASSERT_TRUE(read.Read(in, items_, kCurrentVersion, error)) << error;
  EXPECT_EQ(read.item, unit.item);
  EXPECT_EQ(read.state, kDisordered | kTravel);
  // The load is not in the text, so the freshly made unit keeps its 0. Comparing the two texts
  // next shows that nothing else was lost.
  EXPECT_EQ(read.load, 0);
  EXPECT_EQ(Written(read), Written(unit));
}

// Zero and negative differ: a written 0 stands for the full strength, so 1.2 becomes 600, while -5
// is raised to 0 and stays there. The upper limit holds for units but not for leaders: 1.1 has
// strength 1 and keeps 3.
TEST_F(ScenarioRecordsTest, ReadStrengthsAreBroughtWithinTheItems) {
  struct Case {
    const char* path;
    int written;
    int read;
  } cases[] = {
      {"1.2", 0, 600},    // an empty strength is the full one
      {"1.2", 700, 600},  // a unit is cut to its item
      {"1.1", 3, 3},      // a leader keeps a larger value
      {"1.2", -5, 0},
  };
  for (const Case& c : cases) {
    std::istringstream in(std::string(c.path) + " 1 1 " + std::to_string(c.written) + " 0 0 0 0 0 64\n");
    MapUnit read;
    std::string error;
    EXPECT_TRUE(read.Read(in, items_, kCurrentVersion, error)) << c.path << " " << c.written;
    EXPECT_EQ(read.strength, c.read) << c.path << " " << c.written;
  }
}

// An item must exist and also be of a kind that can stand on the map. Path 1 is found but is an
// organization, which gives a different message from a path that names nothing.
TEST_F(ScenarioRecordsTest, OnlyUnitsOfTheOrderOfBattleArePlacedOnTheMap) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"1 1 1 100 0 0 0 0 0 64\n", "Line 12: ID 1 is an Organization and cannot be placed on the map"},
      {"9.9 1 1 100 0 0 0 0 0 64\n", "Line 12: ID 9.9 names no item of the order of battle"},
      {"0 1 1 100 0 0 0 0 0 64\n", "Line 12: ID 0 names no item of the order of battle"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.line);
    MapUnit read;
    // Read appends its reason to the text already in error, so a caller can put the line number in
    // front before the call.
    std::string error = "Line 12: ";
    EXPECT_FALSE(read.Read(in, items_, kCurrentVersion, error)) << c.line;
    EXPECT_EQ(error, c.error);
  }
}

// 64 is the value for no direction. A unit on the map needs a facing and a place, so both become
// the set holding only bit 1.
TEST_F(ScenarioRecordsTest, AFacingOrPlaceOfNoneBecomesUp) {
  std::istringstream in("1.2 64 64 100 0 0 0 0 0 64\n");
  MapUnit read;
  std::string error;
  ASSERT_TRUE(read.Read(in, items_, kCurrentVersion, error));
  EXPECT_EQ(read.facing, DirectionSet(1));
  EXPECT_EQ(read.place, DirectionSet(1));
}

// Each case reads the same line and differs only in variant and version. The first variant reads
// the second state word at version 10 but not at 9, while the siege variant already reads it at 9.
// The mining direction is read at 11 but not at 10. A field that is not read must stay in the
// stream, or whatever follows the unit would be read from the wrong place.
TEST_F(ScenarioRecordsTest, TheSecondStateWordAndMiningDirectionDependOnVersionAndVariant) {
  struct Case {
    int variant;
    int version;
    std::uint32_t state2;
    HexDirection mining;
    const char* rest;  // what stays unread
  } cases[] = {
      {kFirstEngineVariant, 9, 0, HexDirection::None, "4096 8"},
      {kSiegeEngineVariant, 9, 4096, HexDirection::None, "8"},
      {kSiegeEngineVariant, 3, 0, HexDirection::None, "4096 8"},
      {kFirstEngineVariant, 10, 4096, HexDirection::None, "8"},
      {kFirstEngineVariant, 11, 4096, HexDirection::Down, ""},
  };
  for (const Case& c : cases) {
    engineVariant = c.variant;
    std::istringstream in("1.2 1 1 100 0 0 0 0 4096 8");
    MapUnit read;
    std::string error;
    EXPECT_TRUE(read.Read(in, items_, c.version, error));
    EXPECT_EQ(read.state2, c.state2) << "variant " << c.variant << ", version " << c.version;
    EXPECT_EQ(read.miningDirection, c.mining) << "variant " << c.variant << ", version " << c.version;
    // Reading a number stops before the blank that follows it, so any unread rest begins with a
    // space. That is why the expectation adds one unless nothing is left.
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, c.rest == std::string("") ? "" : std::string(" ") + c.rest);
  }
}

TEST_F(ScenarioRecordsTest, AGroupWritesItsUnitsIndentedAndReadsThemBack) {
  UnitGroup group;
  group.value = 5;
  group.hex = HexCoor(3, 7);
  group.units.Append(Unit("1.3", 400));
  group.units.Append(Unit("1.1", 1));
  // The first line holds value, column, row and unit count. Each unit follows on its own indented
  // line, and no line break ends the last one, so the enclosing record decides what comes next.
  EXPECT_EQ(Written(group), "5 3 7 2\n    1.3 1 1 400 0 0 0 0 0 64\n    1.1 1 1 1 0 0 0 0 0 64");
  EXPECT_EQ(group.Side(), 1);

  std::istringstream in(Written(group));
  UnitGroup read;
  read.units.Append(Unit("1.2", 1));  // replaced by what is read
  std::string error;
  ASSERT_TRUE(read.Read(in, items_, kCurrentVersion, error)) << error;
  EXPECT_EQ(Written(read), Written(group));
  EXPECT_EQ(UnitGroup().Side(), -1);
}

// The line announces three units, but 8.8 names no item. Reading ends there with false: 1.2 stays
// in the group, and the valid 1.3 after the bad line is not added.
TEST_F(ScenarioRecordsTest, AGroupStopsAtAUnitWithoutItemAndKeepsTheOnesBefore) {
  std::istringstream in("0 3 7 3\n    1.2 1 1 100 0 0 0 0 0 64\n    8.8 1 1 100 0 0 0 0 0 64\n"
                        "    1.3 1 1 100 0 0 0 0 0 64");
  UnitGroup read;
  std::string error;
  EXPECT_FALSE(read.Read(in, items_, kCurrentVersion, error));
  EXPECT_EQ(read.units.Count(), 1);
}

// In version 5 the group's value comes straight after the chance: 75 is the chance, 4 the value,
// 10 2 the hex and 1 the unit count. The bonus and entry hex set beforehand must be reset to 0 and
// empty, since the old line has nothing to replace them with.
TEST_F(ScenarioRecordsTest, AVersionFiveReinforcementGainsBonusAndEntryHexesWhenWritten) {
  std::istringstream in("1187 6 21 8 0 75 4 10 2 1\n    1.2 1 1 600 0 0 0 0 0 64\n");
  ReinforcementEntry entry;
  entry.bonus = 3;
  entry.entryHexes.push_back({HexCoor(1, 1), 50});
  std::string error;
  ASSERT_TRUE(entry.Read(in, items_, 5, error)) << error;
  EXPECT_EQ(entry.arrival, GameDateTime(1187, 6, 21, 8, 0));
  EXPECT_EQ(entry.chance, 75);
  EXPECT_EQ(entry.bonus, 0);
  EXPECT_TRUE(entry.entryHexes.empty());
  EXPECT_EQ(entry.group.hex, HexCoor(10, 2));
  // The new bonus 0 appears between 75 and 4. The count of entry hexes lands on the last unit's
  // line because a group ends without a line break.
  EXPECT_EQ(Written(entry), "1187 6 21 8 0 75 0 4 10 2 1\n    1.2 1 1 600 0 0 0 0 0 64    0\n");
}

TEST_F(ScenarioRecordsTest, ACurrentReinforcementRoundTripsWithItsEntryHexes) {
  ReinforcementEntry entry;
  entry.arrival = GameDateTime(1187, 6, 21, 9, 20);
  entry.chance = 60;
  entry.bonus = 2;
  entry.group.hex = HexCoor(0, 4);
  entry.group.units.Append(Unit("1.2", 600));
  entry.entryHexes = {{HexCoor(0, 5), 30}, {HexCoor(0, 6), 20}};
  const std::string written = Written(entry);
  EXPECT_THAT(written, ::testing::EndsWith("    2\n    0 5 30\n    0 6 20\n"));
  std::istringstream in(written);
  ReinforcementEntry read;
  std::string error;
  ASSERT_TRUE(read.Read(in, items_, kCurrentVersion, error)) << error;
  EXPECT_EQ(read.bonus, 2);
  EXPECT_EQ(read.entryHexes, entry.entryHexes);
  EXPECT_EQ(Written(read), written);

  // The count promises two entry hexes but the second breaks off after its row. The read fails and
  // keeps only the complete one. Since read held two hexes before, the size of 1 also shows that
  // the old list was dropped.
  std::istringstream cut("1187 6 21 9 20 60 2 4 0 4 1\n    1.2 1 1 600 0 0 0 0 0 64    2\n    0 5 30\n    0 6");
  EXPECT_FALSE(read.Read(cut, items_, kCurrentVersion, error));
  EXPECT_EQ(read.entryHexes.size(), 1u);
}

TEST_F(ScenarioRecordsTest, ReleasesReadFlagsFromVersionNine) {
  ReleaseEntry release;
  release.time = GameDateTime(1187, 6, 21, 10, 0);
  release.chance = 50;
  release.item = items_.FindByPath("1");
  release.flags = 3;
  EXPECT_EQ(Written(release), "1187 6 21 10 0 50 1 3\n");

  ReleaseEntry read;
  std::istringstream current(Written(release));
  ASSERT_TRUE(read.Read(current, items_, 9));
  EXPECT_EQ(read.flags, 3u);
  EXPECT_EQ(read.item, release.item);

  // The 3 on the next line is not part of a version 8 release. As read still holds flags 3 from
  // the version 9 line, getting 0 shows that an older version resets them.
  std::istringstream old("1187 6 21 10 0 50 1\n3");
  ASSERT_TRUE(read.Read(old, items_, 8));
  EXPECT_EQ(read.flags, 0u);

  std::istringstream missing("1187 6 21 10 0 50 7.7 0\n");
  EXPECT_FALSE(read.Read(missing, items_, 9));
}

TEST_F(ScenarioRecordsTest, WithdrawalsNeedAnItem) {
  WithdrawalEntry withdrawal;
  withdrawal.time = GameDateTime(1187, 6, 21, 18, 0);
  withdrawal.item = items_.FindByPath("1.3");
  // The 100 is the chance, which the test leaves at its default. Unlike a release, a withdrawal
  // writes no line break of its own.
  EXPECT_EQ(Written(withdrawal), "1187 6 21 18 0 100 1.3");
  WithdrawalEntry read;
  std::istringstream in(Written(withdrawal));
  EXPECT_TRUE(read.Read(in, items_));
  EXPECT_EQ(read.item, withdrawal.item);
  std::istringstream none("1187 6 21 18 0 100 0");
  EXPECT_FALSE(read.Read(none, items_));
}

// The unit's ten fields are followed by column, row, value and flag. Any non-zero flag reads as
// true, so the 7 comes back as 1 when written.
TEST_F(ScenarioRecordsTest, WithdrawnUnitsRoundTrip) {
  const WithdrawnUnit gone(Unit("1.2", 420), HexCoor(12, 0), 35, true);
  EXPECT_EQ(Written(gone), "1.2 1 1 420 0 0 0 0 0 64 12 0 35 1");
  std::istringstream in("1.2 1 1 420 0 0 0 0 0 64 12 0 35 7");
  WithdrawnUnit read;
  std::string error;
  ASSERT_TRUE(read.Read(in, items_, kCurrentVersion, error));
  EXPECT_TRUE(read.flag);
  EXPECT_EQ(read.hex, HexCoor(12, 0));
  EXPECT_EQ(read.value, 35);
  EXPECT_EQ(Written(read), Written(gone));
}

// The second order names item 6, which does not exist. It is skipped without failing the read, and
// the remaining orders are numbered 1 and 2 while their last values stay 1 and 3. The written
// count therefore drops from 3 to 2. The carriage return after the name and the words after the
// first order are ignored too.
TEST_F(ScenarioRecordsTest, AScriptDropsOrdersForMissingItemsAndNumbersTheRest) {
  std::istringstream in(
      "3 40 Hold the ford\r\n"
      "1 1187 6 21 8 0 4 5 1 trailing words\n"
      "6 1187 6 21 9 0 6 5 2\n"
      "1 1187 6 21 10 0 8 5 3\n");
  AiScript script;
  ASSERT_TRUE(script.Read(in, items_, kAiScriptWeightVersion));
  EXPECT_TRUE(script.name == "Hold the ford");
  EXPECT_EQ(script.weight, 40u);
  ASSERT_EQ(script.orders.Count(), 2);
  EXPECT_EQ(script.orders.At(1)->value.sequence, 1);
  EXPECT_EQ(script.orders.At(1)->value.value, 1);
  EXPECT_EQ(script.orders.At(2)->value.sequence, 2);
  EXPECT_EQ(script.orders.At(2)->value.value, 3);
  EXPECT_EQ(Written(script), "2 40 Hold the ford\n1 1187 6 21 8 0 4 5 1\n1 1187 6 21 10 0 8 5 3\n");
}

// Before version 14 the name follows the order count directly. The weight is left as it was, so
// the 70 set here survives, unlike the reinforcement's bonus, which is reset.
TEST_F(ScenarioRecordsTest, ScriptsBeforeVersionFourteenHaveNoWeight) {
  std::istringstream in("1 Probe\n1 1187 6 21 8 0 4 5 1\n");
  AiScript script;
  script.weight = 70;
  ASSERT_TRUE(script.Read(in, items_, 13));
  EXPECT_EQ(script.weight, 70u);
  EXPECT_TRUE(script.name == "Probe");
  EXPECT_EQ(script.orders.Count(), 1);

  // Reusing script shows that a read starts with an empty list: the old order is gone, and the
  // single one left is the complete order before the cut.
  std::istringstream cut("2 Probe\n1 1187 6 21 8 0 4 5 1\n1 1187 6");
  EXPECT_FALSE(script.Read(cut, items_, 13));
  EXPECT_EQ(script.orders.Count(), 1);
}

TEST_F(ScenarioRecordsTest, ScriptHexesAreClampedToTheMap) {
  AiScript script;
  // The last column is the smallest int, written as a subtraction because its positive counterpart
  // does not fit an int. It must come out as 0 without overflowing.
  for (HexCoor hex : {HexCoor(4, 5), HexCoor(30, 2), HexCoor(3, 40), HexCoor(-1, -1), HexCoor(-2147483647 - 1, 7)}) {
    AiScriptOrder order;
    order.hex = hex;
    script.orders.Append(order);
  }
  // For 20 columns and 15 rows the highest coordinates are 19 and 14. Each coordinate is limited
  // by itself, so (30, 2) becomes (19, 2). List positions count from 1.
  script.ClampToMap(20, 15);
  EXPECT_EQ(script.orders.At(1)->value.hex, HexCoor(4, 5));
  EXPECT_EQ(script.orders.At(2)->value.hex, HexCoor(19, 2));
  EXPECT_EQ(script.orders.At(3)->value.hex, HexCoor(3, 14));
  EXPECT_EQ(script.orders.At(4)->value.hex, HexCoor(0, 0)) << "the first column and row limit them too";
  EXPECT_EQ(script.orders.At(5)->value.hex, HexCoor(0, 7));
}

}  // namespace
