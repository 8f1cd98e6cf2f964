#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/addons/Auxiliary.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/support/RandomDraws.h"
#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/ReleaseEntry.h"
#include "kvb/src/Units/oob/UnitGroup.h"
#include "kvb/src/Units/state/WithdrawalEntry.h"
#include "kvb/src/Units/state/WithdrawnUnit.h"
#include "tests/support/GameBuilder.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TitleScope.h"
#include "tests/kvb/src/Units/DemoScenarioTest.h"

namespace {

using ::testing::ElementsAre;

// A hex state with no units: the spotting levels given, the holder, then every other value 0.
std::string EmptyHexForm(const Control& game, const std::string& spotting, int holder) {
  std::string form = "0 " + spotting + " " + std::to_string(holder);
  const int melee = 1;
  const int works = 4;  // breastworks, stakes, the bridge's sides and value
  const int forts = 5 * 3;
  for (int i = 0; i < melee + game.LossTableCount() + works + forts; ++i) form += " 0";
  return form;
}

class ScheduleTest : public DemoScenarioTest {
protected:
  void Open(const char* name) { ASSERT_TRUE(DemoScenarioTest::Open(*game, name)) << game->readErrorText; }

  // The phasing side's Movement phase at the given hour of the scenario's day.
  void PlayerTurn(int side, int hour) {
    game->turnState.side = side;
    game->turnState.phase = 0;
    game->turnState.date = GameDateTime(1450, 6, 14, hour, 0);
  }

  Item* ItemAt(const char* path) { return game->orderOfBattle->FindByPath(path); }

  void AddWithdrawal(const char* path, int hour, int chance) {
    WithdrawalEntry entry;
    entry.time = GameDateTime(1450, 6, 14, hour, 0);
    entry.chance = chance;
    entry.item = ItemAt(path);
    game->AddWithdrawal(entry);
  }

  CharString WithdrawalsText() {
    CharString report;
    return game->WithdrawalsText(report, positions, changed, withdrawn);
  }

  LinkedList<int> positions;
  LinkedList<HexCoor> changed;
  LinkedList<WithdrawnUnit> withdrawn;
};

// The opening turn of the Fenwick Company at 10:00, with every roll made certain: the
// reinforcements arrive, the company is released, one withdrawal is carried out, one
// fails its roll and one comes in three hours. The withdrawal of the other side waits.
TEST_F(ScheduleTest, TheReportsOfAScheduledTurn) {
  Open("TarrowFord.scn");
  game->reinforcements.Head()->value.chance = 100;
  game->releases.Head()->value.chance = 100;
  AddWithdrawal("3.4", 10, 100);  // Fenwick Springald, at (12, 5)
  AddWithdrawal("3.3", 13, 100);
  AddWithdrawal("3.2", 9, 0);
  game->meleeMarks[8][8] = 0x100;
  PlayerTurn(1, 10);

  CharString report;
  LinkedList<ArrivedReinforcement> arrivals;
  LinkedList<int> releasePositions;
  const CharString text = game->TurnStartReport(report, arrivals, releasePositions, positions, changed, withdrawn);
  EXPECT_EQ(text,
            "***** Reinforcements have arrived *****\n"
            "***** Units that have been released *****\n"
            "    Fenwick Company\n"
            "*** Withdrawal is pending for ***\n"
            "    Fenwick Militia\n"
            "*** Withdrawal in 3 hours for ***\n"
            "    Fenwick Light Horse\n"
            "*** Units that have been withdrawn ***\n"
            "    Fenwick Springald\n");
  EXPECT_EQ(report, text);
  EXPECT_EQ(arrivals.Count(), 1);
  ASSERT_EQ(releasePositions.Count(), 1);
  EXPECT_EQ(releasePositions.Head()->value, 1);
  ASSERT_EQ(positions.Count(), 1);
  EXPECT_EQ(positions.Head()->value, 2);
  EXPECT_EQ(game->withdrawals.Count(), 3);
  EXPECT_TRUE(game->unitStacks[12][5].IsEmpty());
  ASSERT_EQ(withdrawn.Count(), 1);
  EXPECT_EQ(withdrawn.Head()->value.hex, HexCoor(12, 5));
  EXPECT_EQ(withdrawn.Head()->value.value, 3);
  EXPECT_EQ(changed.At(0)->value, HexCoor(8, 8)) << "the melee mark comes last";
  EXPECT_EQ(game->meleeMarks[8][8], 0);

  // The same turn's other phases report nothing and change nothing.
  game->turnState.phase = 1;
  game->meleeMarks[8][8] = 0x100;
  LinkedList<HexCoor> unchanged;
  EXPECT_EQ(game->TurnStartReport(report, arrivals, releasePositions, positions, unchanged, withdrawn), "");
  EXPECT_TRUE(unchanged.IsEmpty());
  EXPECT_EQ(game->meleeMarks[8][8], 0x100);
}

TEST_F(ScheduleTest, NineComingWithdrawalsAreNamedAndTheOthersSummedUp) {
  Open("TarrowFord.scn");
  game->withdrawals.Clear();
  // Twelve withdrawals of the Tarrow Company from 10:00 on, two to an hour.
  const char* const paths[] = {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6"};
  for (int i = 0; i < 12; ++i) AddWithdrawal(paths[i % 6], 10 + i / 2, 100);
  PlayerTurn(0, 8);
  game->turnState.date = GameDateTime(1450, 6, 13, 10, 0);
  EXPECT_EQ(WithdrawalsText(),
            "*** Withdrawal in 24 hours for ***\n"
            "    Sir Aldric Vane\n"
            "    Tarrow Spearmen\n")
      << "the two at 24 hours are listed, those from 25 hours on are not";

  PlayerTurn(0, 8);
  EXPECT_EQ(WithdrawalsText(),
            "*** Withdrawal in 2 hours for ***\n"
            "    Sir Aldric Vane\n"
            "    Tarrow Spearmen\n"
            "*** Withdrawal in 3 hours for ***\n"
            "    Vane's Household\n"
            "    Holt Reach Archers\n"
            "*** Withdrawal in 4 hours for ***\n"
            "    Tarrow Mangonel\n"
            "    Tarrow Wagons\n"
            "*** Withdrawal in 5 hours for ***\n"
            "    Sir Aldric Vane\n"
            "    Tarrow Spearmen\n"
            "*** Withdrawal in 6 hours for ***\n"
            "    Vane's Household\n"
            "*** Other withdrawals within 24 hours ***\n");
  EXPECT_EQ(game->withdrawals.Count(), 12);
  EXPECT_TRUE(positions.IsEmpty());
}

TEST_F(ScheduleTest, TenPendingWithdrawalsNameNineAndStay) {
  Open("TarrowFord.scn");
  game->withdrawals.Clear();
  const char* const paths[] = {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6"};
  for (int i = 0; i < 11; ++i) AddWithdrawal(paths[i % 6], 8, 0);
  AddWithdrawal("3.2", 8, 100);  // the other side's
  PlayerTurn(0, 9);
  EXPECT_EQ(WithdrawalsText(),
            "*** Withdrawal is pending for ***\n"
            "    Sir Aldric Vane\n    Tarrow Spearmen\n    Vane's Household\n"
            "    Holt Reach Archers\n    Tarrow Mangonel\n    Tarrow Wagons\n"
            "    Sir Aldric Vane\n    Tarrow Spearmen\n    Vane's Household\n"
            "*** Other withdrawals pending ***\n");
  EXPECT_EQ(game->withdrawals.Count(), 12);
  EXPECT_EQ(game->unitStacks[11][5].Count(), 2);
}

TEST_F(ScheduleTest, AWithdrawalWhoseUnitsAreNotOnTheMapStaysUnreported) {
  Open("TarrowFord.scn");
  game->withdrawals.Clear();
  AddWithdrawal("2", 8, 100);  // the stores never stand on the map
  AddWithdrawal("1.4", 8, 100);
  PlayerTurn(0, 8);
  EXPECT_EQ(WithdrawalsText(), "*** Units that have been withdrawn ***\n    Holt Reach Archers\n");
  ASSERT_EQ(game->withdrawals.Count(), 1);
  EXPECT_EQ(game->withdrawals.Head()->value.item, ItemAt("2"));
  ASSERT_EQ(positions.Count(), 1);
  EXPECT_EQ(positions.Head()->value, 2);
  EXPECT_EQ(changed.Count(), 1);
}

// Held units are released only where the enemy has spotted them at close range.
TEST_F(ScheduleTest, HeldUnitsAreReleasedWhereTheEnemySpottedThemClosely) {
  Open("TarrowFord.scn");
  PlayerTurn(1, 8);
  for (const HexCoor hex : {HexCoor(11, 5), HexCoor(12, 4), HexCoor(12, 5)}) {
    for (UnitNode* node = game->unitStacks[hex.x][hex.y].Head(); node; node = node->next) {
      node->value.Set(kAwaitingRelease);
    }
  }
  game->spotted[0][11][5] = 1;
  game->spotted[0][12][4] = 2;
  game->spotted[0][12][5] = 0;  // out of the enemy's sight at the opening
  game->spotted[1][12][5] = 1;  // the side's own grid says nothing of the enemy's sight
  game->ReleaseUnits(changed);
  ASSERT_EQ(changed.Count(), 1);
  EXPECT_EQ(changed.Head()->value, HexCoor(11, 5));
  for (UnitNode* node = game->unitStacks[11][5].Head(); node; node = node->next) {
    EXPECT_FALSE(node->value.Has(kAwaitingRelease));
    EXPECT_FALSE(node->value.Has(kFixed));
  }
  EXPECT_TRUE(game->unitStacks[12][4].Head()->value.Has(kFixed));
  EXPECT_TRUE(game->unitStacks[12][5].Head()->value.Has(kAwaitingRelease));

  PlayerTurn(0, 8);  // the enemy's units are not released in the other side's turn
  game->spotted[0][12][4] = 1;
  changed.Clear();
  game->ReleaseUnits(changed);
  EXPECT_TRUE(changed.IsEmpty());
}

// A file's chance and entry shares may be any int: a chance at the top of the range with a
// bonus arrives, and shares whose running sum passes the bottom of the range never reach the
// roll, so the group comes at its own hex.
TEST_F(ScheduleTest, ChancesAndSharesAtTheEndsOfTheIntRangeDoNotOverflow) {
  Open("TarrowFord.scn");
  ReinforcementEntry& entry = game->reinforcements.Head()->value;
  entry.chance = std::numeric_limits<int>::max();
  entry.bonus = 9;
  entry.entryHexes = {{HexCoor(19, 10), std::numeric_limits<int>::min()}, {HexCoor(19, 4), -1}};
  const HexCoor own = entry.group.hex;
  CharString report;
  LinkedList<ArrivedReinforcement> arrivals;
  PlayerTurn(1, 10);
  EXPECT_EQ(game->ArrivedReinforcementsText(report, arrivals), "***** Reinforcements have arrived *****\n");
  ASSERT_EQ(arrivals.Count(), 1);
  EXPECT_EQ(arrivals.Head()->value.hex, own);
}

TEST_F(ScheduleTest, ADueReinforcementOfThePhasingSideArrives) {
  Open("TarrowFord.scn");
  game->reinforcements.Head()->value.chance = 100;
  CharString report = "before\n";
  LinkedList<ArrivedReinforcement> arrivals;

  PlayerTurn(1, 9);  // not yet due
  EXPECT_EQ(game->ArrivedReinforcementsText(report, arrivals), "");
  PlayerTurn(0, 10);  // due, but for the other side
  EXPECT_EQ(game->ArrivedReinforcementsText(report, arrivals), "");
  EXPECT_EQ(game->reinforcements.Head()->value.bonus, 0);

  PlayerTurn(1, 10);
  EXPECT_EQ(game->ArrivedReinforcementsText(report, arrivals), "***** Reinforcements have arrived *****\n");
  EXPECT_EQ(report, "before\n***** Reinforcements have arrived *****\n");
  EXPECT_TRUE(game->reinforcements.IsEmpty());
  ASSERT_EQ(arrivals.Count(), 1);
  EXPECT_EQ(arrivals.Head()->value.position, 1);
  const HexCoor hex = arrivals.Head()->value.hex;
  EXPECT_TRUE(hex == HexCoor(19, 10) || hex == HexCoor(19, 4));
  ASSERT_EQ(game->arrivedGroups[1].Count(), 1);
  EXPECT_EQ(game->arrivedGroups[1].Head()->value.hex, hex);
  EXPECT_EQ(game->arrivedGroups[1].Head()->value.units.Count(), 3);
}

// What the remote-play receiver does with the positions of one turn: one message per
// removal, each removing the entry at that 1-based position of the schedule as it stands.
template <class Key>
std::vector<Key> ReplayRemovals(std::vector<Key> schedule, const std::vector<int>& positions) {
  for (const int position : positions) {
    if (position < 1 || position > static_cast<int>(schedule.size())) {
      ADD_FAILURE() << "position " << position << " names no entry";
      continue;
    }
    schedule.erase(schedule.begin() + (position - 1));
  }
  return schedule;
}

template <class Entry, class KeyOf>
auto Keys(const LinkedList<Entry>& schedule, KeyOf keyOf) {
  std::vector<decltype(keyOf(schedule.Head()->value))> keys;
  for (const auto* node = schedule.Head(); node; node = node->next) keys.push_back(keyOf(node->value));
  return keys;
}

std::vector<int> Values(const LinkedList<int>& list) {
  std::vector<int> values;
  for (const auto* node = list.Head(); node; node = node->next) values.push_back(node->value);
  return values;
}

// In each schedule the first, third and fourth entries are carried out in one turn and the
// second waits: replaying the reported positions one by one removes the same three entries.
TEST_F(ScheduleTest, PositionsOfOneTurnReplayOnTheSameEntries) {
  Open("TarrowFord.scn");
  PlayerTurn(1, 10);
  CharString report;
  const std::vector<int> carriedOutPositions = {1, 2, 2};

  // Entries told apart by their chance: certain from 100 up, never below 0.
  const ReinforcementEntry arrival = game->reinforcements.Head()->value;
  game->reinforcements.Clear();
  for (const int chance : {100, -100, 101, 102}) {
    game->reinforcements.Append(arrival);
    game->reinforcements.At(0)->value.chance = chance;
  }
  const auto byChance = [](const auto& entry) { return entry.chance; };
  const auto reinforcements = Keys(game->reinforcements, byChance);
  LinkedList<ArrivedReinforcement> arrivals;
  game->ArrivedReinforcementsText(report, arrivals);
  std::vector<int> arrivalPositions;
  for (const auto* node = arrivals.Head(); node; node = node->next) arrivalPositions.push_back(node->value.position);
  EXPECT_EQ(arrivalPositions, carriedOutPositions);
  EXPECT_EQ(ReplayRemovals(reinforcements, arrivalPositions), Keys(game->reinforcements, byChance));

  const ReleaseEntry release = game->releases.Head()->value;
  game->releases.Clear();
  for (const int chance : {100, -1, 101, 102}) {
    game->releases.Append(release);
    game->releases.At(0)->value.chance = chance;
  }
  const auto releases = Keys(game->releases, byChance);
  LinkedList<int> releasePositions;
  game->ReleasedAndFixedText(report, releasePositions, changed);
  EXPECT_EQ(Values(releasePositions), carriedOutPositions);
  EXPECT_EQ(ReplayRemovals(releases, Values(releasePositions)), Keys(game->releases, byChance));

  // Withdrawals told apart by their item; the Light Horse is not due yet.
  game->withdrawals.Clear();
  AddWithdrawal("3.2", 10, 100);
  AddWithdrawal("3.3", 13, 100);
  AddWithdrawal("3.4", 10, 100);
  AddWithdrawal("3.5", 10, 100);
  const auto byItem = [](const WithdrawalEntry& entry) { return entry.item; };
  const auto withdrawals = Keys(game->withdrawals, byItem);
  WithdrawalsText();
  EXPECT_EQ(Values(positions), carriedOutPositions);
  EXPECT_EQ(ReplayRemovals(withdrawals, Values(positions)), Keys(game->withdrawals, byItem));
}

TEST_F(ScheduleTest, AFailedArrivalRaisesItsBonusUpToTen) {
  Open("TarrowFord.scn");
  game->reinforcements.Head()->value.chance = -100;  // never arrives
  PlayerTurn(1, 10);
  CharString report;
  LinkedList<ArrivedReinforcement> arrivals;
  for (int turn = 0; turn < 12; ++turn) game->ArrivedReinforcementsText(report, arrivals);
  EXPECT_EQ(game->reinforcements.Head()->value.bonus, 10);
  EXPECT_EQ(report, "");
}

TEST_F(ScheduleTest, ReleasesAndFixesOfAScheduledTurnAreReported) {
  Open("TarrowFord.scn");
  ReleaseEntry fix;
  fix.time = GameDateTime(1450, 6, 14, 8, 0);
  fix.item = ItemAt("4");  // Ostry Company, held in place
  fix.flags = 1;
  game->releases.Head()->value.chance = 100;
  game->releases.Append(fix);
  game->unitStacks[18][7].Append(MapUnit(ItemAt("4.2")));
  PlayerTurn(1, 9);

  CharString report;
  LinkedList<int> positions;
  LinkedList<HexCoor> changed;
  const CharString text = game->ReleasedAndFixedText(report, positions, changed);
  EXPECT_EQ(text,
            "***** Units that have been released *****\n"
            "    Fenwick Company\n"
            "***** Units that have been fixed *****\n"
            "    Ostry Company\n");
  EXPECT_EQ(report, text);
  EXPECT_EQ(positions.Count(), 2);
  EXPECT_TRUE(game->releases.IsEmpty());
  EXPECT_FALSE(game->unitStacks[11][5].Head()->value.Has(kFixed));
  EXPECT_TRUE(game->unitStacks[18][7].Head()->value.Has(kFixed));
  // A hex per changed unit: four held Fenwick units (two share a hex), the Ostry levies.
  EXPECT_EQ(changed.Count(), 5);
}

TEST_F(ScheduleTest, AReleaseOfTheOtherSideWaits) {
  Open("TarrowFord.scn");
  game->releases.Head()->value.chance = 100;
  PlayerTurn(0, 9);
  CharString report;
  LinkedList<int> positions;
  LinkedList<HexCoor> changed;
  EXPECT_EQ(game->ReleasedAndFixedText(report, positions, changed), "");
  EXPECT_EQ(game->releases.Count(), 1);
  EXPECT_TRUE(changed.IsEmpty());
}

TEST_F(ScheduleTest, AWithdrawnUnitIsWorthAtLeastOne) {
  Open("TarrowFord.scn");
  game->victoryThresholds = {0, 0, 0, 0};
  WithdrawnUnit leader(MapUnit(ItemAt("1.1")), HexCoor(4, 7), 1, false);
  leader.unit.Set(kReplacementLeader);
  EXPECT_GE(game->WithdrawnUnitValue(leader), 1);
  WithdrawnUnit spearmen(MapUnit(ItemAt("1.2")), HexCoor(4, 7), 2, false);
  WithdrawnUnit offMap(MapUnit(ItemAt("1.3")), HexCoor(), 2, false);
  game->withdrawnUnits.Append(spearmen);
  game->withdrawnUnits.Append(offMap);
  std::array<int, 2> counts{};
  std::array<int, 2> values{};
  game->WithdrawnValueTotals(counts, values);
  EXPECT_THAT(counts, ElementsAre(1, 0));
  EXPECT_EQ(values[0], game->WithdrawnUnitValue(spearmen));
}

// The first member of an organisation is its commander even when it is no leader: it keeps
// its full value, where a member that commands nothing is worth half as much.
TEST(WithdrawnUnitValueTest, AnOrganisationsCommandingItemIsNotHalved) {
  GameBuilder builder;
  builder.OrderOfBattle(
      "3\n"
      "Ferrowen B Tarrow Company\n"
      "\tBegin\n"
      "\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Spearmen\n"
      "\tU 540 3 I 9 0 1 0 3 6 2 1 Tarrow Pikes\n"
      "\tEnd\n");
  const std::unique_ptr<Control> game = builder.Build();
  game->victoryThresholds = {-40, -15, 15, 40};
  const auto value = [&](const char* path, std::uint32_t state) {
    MapUnit unit(game->orderOfBattle->FindByPath(path));
    unit.state |= state;
    return game->WithdrawnUnitValue(WithdrawnUnit(unit, HexCoor(1, 1), 3, false));
  };
  const int commanding = value("1.1", 0);
  const int member = value("1.2", 0);
  EXPECT_GT(member, 1);
  EXPECT_NEAR(commanding, 2 * member, 1);
  EXPECT_EQ(value("1.2", kCommandsAbove), commanding) << "a unit commanding above keeps its value too";
}

TEST_F(ScheduleTest, TheHexStateFormCarriesEveryStructureWithItsInteriorAccess) {
  Open("Greyfold.scn");
  auto other = std::make_unique<Control>();
  ASSERT_TRUE(DemoScenarioTest::Open(*other, "Greyfold.scn"));
  game->spotted[1][43][10] = 2;
  game->meleeMarks[43][10] = 0x100;
  for (const HexCoor hex : {HexCoor(43, 10), HexCoor(44, 12), HexCoor(44, 9)}) {
    std::ostringstream out;
    game->WriteHexState(out, hex);
    other->unitStacks[hex.x][hex.y].Clear();
    other->wallsA[hex.x][hex.y] = FortStructure();
    std::istringstream in(out.str());
    HexStateRecord record;
    std::string why;
    ASSERT_TRUE(other->ParseHexState(in, record, why)) << why;
    ASSERT_TRUE(other->ApplyHexState(hex, record, true));
    std::ostringstream again;
    other->WriteHexState(again, hex);
    EXPECT_EQ(again.str(), out.str());
  }
  EXPECT_EQ(other->wallsA[43][10], game->wallsA[43][10]);
  EXPECT_EQ(other->wallsA[43][10].interiorAccess, DirectionSet(4));
  EXPECT_EQ(other->gates[44][12].interiorAccess, DirectionSet(1));
  EXPECT_EQ(other->spotted[1][43][10], 2);
  EXPECT_EQ(other->unitStacks[43][10].Count(), 1);
}

// A hex-state record names its hex from the other computer: one off this map is refused
// and changes nothing, and a hex off the map is written as an empty one.
TEST_F(ScheduleTest, AHexStateOffTheMapIsRefused) {
  Open("TarrowFord.scn");
  const int width = game->grid.Width();
  const int height = game->grid.Height();
  std::ostringstream occupied;
  game->WriteHexState(occupied, HexCoor(4, 7));
  std::istringstream in(occupied.str());
  HexStateRecord record;
  std::string why;
  ASSERT_TRUE(game->ParseHexState(in, record, why)) << why;
  ASSERT_FALSE(record.units.empty());
  std::ostringstream empty;
  game->WriteHexState(empty, HexCoor(0, 0));
  std::ostringstream before;
  game->WriteBattle(before);
  for (const HexCoor hex : {HexCoor(-1, -1), HexCoor(width, 0), HexCoor(0, height), HexCoor(2147483647, -2147483647)}) {
    SCOPED_TRACE(testing::Message() << "(" << hex.x << ", " << hex.y << ")");
    std::ostringstream written;
    game->WriteHexState(written, hex);
    EXPECT_EQ(written.str(), empty.str());
    EXPECT_FALSE(game->ApplyHexState(hex, record, true));
  }
  std::ostringstream after;
  game->WriteBattle(after);
  EXPECT_EQ(after.str(), before.str()) << "nothing changed";
  EXPECT_TRUE(game->ApplyHexState(HexCoor(0, 0), record, true));
}

// A form that does not read whole is refused with its reason before the game changes: a
// unit path that names no unit, a count beyond what the order of battle holds, a cut-off
// form, a holder that is no nation.
TEST_F(ScheduleTest, AHexStateFormThatDoesNotReadWholeIsRefused) {
  Open("TarrowFord.scn");
  std::ostringstream written;
  game->WriteHexState(written, HexCoor(4, 7));
  const std::string form = written.str();
  const std::string tail = form.substr(form.find(' ') + 1);
  const struct {
    std::string form;
    const char* reason;
  } cases[] = {
      {"1 9.9.9 0 0 100 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "unit 1"},
      {"100000 " + tail, "unit count 100000 outside 0 to"},
      {"-1 " + tail, "unit count -1 outside"},
      {form.substr(0, form.size() - 4), "ends early"},
      {EmptyHexForm(*game, "0 0", 99), "objective holder 99 is no nation"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    std::istringstream in(text);
    HexStateRecord record;
    std::string why;
    EXPECT_FALSE(game->ParseHexState(in, record, why));
    EXPECT_THAT(why, testing::HasSubstr(reason));
  }
}

TEST_F(ScheduleTest, AHexStateFromAnOldBattleSpotsBothSidesAlike) {
  Open("TarrowFord.scn");
  game->fileVersionAsRead = 4;
  game->heldFileVersion = 4;  // a battle read without upgrading
  std::istringstream in(EmptyHexForm(*game, "2", -1));
  HexStateRecord record;
  std::string why;
  ASSERT_TRUE(game->ParseHexState(in, record, why)) << why;
  game->ApplyHexState(HexCoor(3, 3), record, true);
  EXPECT_EQ(game->spotted[0][3][3], 2);
  EXPECT_EQ(game->spotted[1][3][3], 2);
}

// An old battle read with the upgrade holds the current version: the forms the other
// computer writes in the current layout read whole, units and spotting alike.
TEST_F(ScheduleTest, AnUpgradedOldBattleReadsTheCurrentRemoteForms) {
  Open("TarrowFord.scn");
  game->fileVersionAsRead = 7;
  game->heldFileVersion = 16;
  game->spotted[0][4][7] = 0;
  game->spotted[1][4][7] = 2;
  game->withdrawnUnits.Append(WithdrawnUnit(MapUnit(ItemAt("1.2")), HexCoor(4, 7), 0, false));
  game->withdrawnUnits.Append(WithdrawnUnit(MapUnit(ItemAt("1.3")), HexCoor(5, 7), 2, true));
  std::ostringstream out;
  game->WriteHexState(out, HexCoor(4, 7));
  out << ' ';
  game->WriteWithdrawnUnits(out);

  std::istringstream in(out.str());
  HexStateRecord hexState;
  WithdrawnUnitsRecord withdrawnUnits;
  std::string why;
  ASSERT_TRUE(game->ParseHexState(in, hexState, why)) << why;
  ASSERT_TRUE(game->ParseWithdrawnUnits(in, withdrawnUnits, why)) << why;
  game->ApplyHexState(HexCoor(4, 7), hexState, true);
  game->ApplyWithdrawnUnits(withdrawnUnits);
  std::ostringstream again;
  game->WriteHexState(again, HexCoor(4, 7));
  again << ' ';
  game->WriteWithdrawnUnits(again);
  EXPECT_EQ(again.str(), out.str());
  EXPECT_EQ(game->unitStacks[4][7].Count(), 2);
  EXPECT_EQ(game->spotted[0][4][7], 0);
  EXPECT_EQ(game->withdrawnUnits.Count(), 2);
}

TEST_F(ScheduleTest, WithdrawnUnitsAndSideTotalsTravelWhole) {
  Open("TarrowFord.scn");
  game->withdrawnUnits.Append(WithdrawnUnit(MapUnit(ItemAt("1.2")), HexCoor(4, 7), 3, true));
  game->supplyPoints[0] = 77;
  game->lossCounts.At(LossKind::Ships, 1) = 5;
  std::ostringstream out;
  game->WriteWithdrawnUnits(out);
  out << '\n';
  game->WriteSideTotals(out);
  Open("TarrowFord.scn");
  std::istringstream in(out.str());
  WithdrawnUnitsRecord withdrawnUnits;
  SideTotalsRecord totals;
  std::string why;
  ASSERT_TRUE(game->ParseWithdrawnUnits(in, withdrawnUnits, why)) << why;
  ASSERT_TRUE(game->ParseSideTotals(in, totals, why)) << why;
  EXPECT_NE(game->supplyPoints[0], 77) << "parsing changes nothing";
  game->ApplyWithdrawnUnits(withdrawnUnits);
  game->ApplySideTotals(totals);
  ASSERT_EQ(game->withdrawnUnits.Count(), 1);
  EXPECT_EQ(game->withdrawnUnits.Head()->value.value, 3);
  EXPECT_EQ(game->supplyPoints[0], 77);
  EXPECT_EQ(game->lossCounts.At(LossKind::Ships, 1), 5);
}

}  // namespace
