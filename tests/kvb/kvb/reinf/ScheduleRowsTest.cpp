/*
 * Checks the text lines that list scheduled reinforcements, releases, withdrawals and arrived
 * groups. The first test hands ScheduleTimeText bare times and chances; the others fill the game's
 * own lists and compare the rows built from them, both the text and, for some rows, the pointer
 * back to the entry or item. The fixture sets the game's date to kNow, so a row counts as past by
 * the same clock as in the first test. What is hidden depends on the side played by the computer
 * with fog of war, which is set before the rows are asked for.
 */
#include "kvb/kvb/reinf/ScheduleRows.h"

#include <gtest/gtest.h>

#include "kvb/src/Units/state/ReinforcementEntry.h"
#include "kvb/src/Units/state/ReleaseEntry.h"
#include "kvb/src/Units/state/WithdrawalEntry.h"
#include "tests/support/FogOfWarGameTest.h"

namespace {

const GameDateTime kNow(1187, 6, 21, 9, 0);
// Both the hour and the minute have one digit here, so the text must pad them: the hour with a
// space, the minute with a zero, as in " 7:05AM".
const GameDateTime kEarlier(1187, 6, 21, 7, 5);
const GameDateTime kLater(1187, 6, 21, 13, 30);

TEST(ScheduleTimeTextTest, PastTimesAreMarkedAndChancesGoInWordsWhenAsked) {
  // The worded chances are tried at their edges: 33 is still Low, 34 is already Med., and 67 is
  // High. A past time gets a star and a space in front; other times get no prefix, and their
  // leading space is the padding of the hour.
  const struct {
    GameDateTime time;
    int chance;
    bool inWords;
    const char* expected;
  } cases[] = {
      {kEarlier, 50, false, "*  7:05AM June 21 1187 (50%)"},
      {kLater, 100, false, " 1:30PM June 21 1187 (100%)"},
      {kNow, 75, false, " 9:00AM June 21 1187 (75%)"},  // due now is not past
      {kLater, 33, true, " 1:30PM June 21 1187 (Low)"},
      {kLater, 34, true, " 1:30PM June 21 1187 (Med.)"},
      {kEarlier, 67, true, "*  7:05AM June 21 1187 (High)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScheduleTimeText(c.time, c.chance, kNow, c.inWords), c.expected);
  }
}

class ScheduleRowsTest : public FogOfWarGameTest {
protected:
  ScheduleRowsTest() {
    Build();
    // Set after Build, so that the rows are judged against kNow and not against the date the built
    // game came with.
    game->turnState.date = kNow;
  }

  // The order of the paths matters, since a row names the group's first unit and shortens the rest
  // to ", ...". An empty list makes a group without units, whose row ends after the chance.
  ReinforcementEntry Reinforcement(std::initializer_list<const char*> paths, HexCoor hex, const GameDateTime& time,
                                   int chance) const {
    ReinforcementEntry entry;
    for (const char* path : paths) entry.group.units.Append(UnitOf(path));
    entry.group.hex = hex;
    entry.arrival = time;
    entry.chance = chance;
    return entry;
  }
};

TEST_F(ScheduleRowsTest, ScheduledReinforcementsNameTheirHexAndFirstUnit) {
  game->reinforcements.Append(Reinforcement({oob::kSpearmen, oob::kArchers}, {3, 4}, kEarlier, 50));
  game->reinforcements.Append(Reinforcement({oob::kMilitia}, {9, 2}, kLater, 80));
  game->reinforcements.Append(Reinforcement({}, {5, 5}, kLater, 10));

  const std::vector<ReinforcementRow> rows = ScheduledRows(*game);

  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, "*  7:05AM June 21 1187 (50%) at (3, 4) Side A Tarrow Spearmen, ...");
  EXPECT_EQ(rows[1].text, " 1:30PM June 21 1187 (80%) at (9, 2) Side B Fenwick Militia");
  EXPECT_EQ(rows[2].text, " 1:30PM June 21 1187 (10%)") << "a group without units names nothing";
  // At counts from 1 while the vector counts from 0, so rows[1] belongs to entry 2.
  EXPECT_EQ(rows[1].entry, &game->reinforcements.At(2)->value);
}

// Against a computer with fog of war its entries are hidden in all three schedules, and the
// other side's chances are given in words.
TEST_F(ScheduleRowsTest, AComputerSideWithFogOfWarHidesItsEntriesAndTheChances) {
  game->reinforcements.Append(Reinforcement({oob::kMilitia}, {9, 2}, kLater, 80));
  game->reinforcements.Append(Reinforcement({oob::kSpearmen}, {3, 4}, kLater, 50));
  // The last value decides about the word FIXES: the entry with 1 below gets it in its row, and
  // one with 0, as in the next test, does not.
  game->releases.Append(ReleaseEntry{kLater, 40, ItemAt(oob::kSecondCompany), 0});
  game->releases.Append(ReleaseEntry{kLater, 90, ItemAt(oob::kFirstCompany), 1});
  game->withdrawals.Append(WithdrawalEntry{kLater, 20, ItemAt(oob::kMorrow)});
  game->withdrawals.Append(WithdrawalEntry{kEarlier, 60, ItemAt(oob::kVane)});
  // Side 1 goes to the computer, so the Side B entry of each list must vanish. In the
  // reinforcements and releases it comes first, which shows that rows keep their own entry and not
  // merely their place in the list.
  game->SetAutomaticWithFow(1, true);

  const std::vector<ReinforcementRow> scheduled = ScheduledRows(*game);
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].text, " 1:30PM June 21 1187 (Med.) at (3, 4) Side A Tarrow Spearmen");
  EXPECT_EQ(scheduled[0].entry, &game->reinforcements.At(2)->value) << "the row finds its own entry";

  const std::vector<ItemRow> releases = ReleaseRows(*game);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(releases[0].text, " 1:30PM June 21 1187 (High) FIXES Side A First Company");
  EXPECT_EQ(releases[0].item, ItemAt(oob::kFirstCompany));

  const std::vector<ItemRow> withdrawals = WithdrawalRows(*game);
  ASSERT_EQ(withdrawals.size(), 1u);
  EXPECT_EQ(withdrawals[0].text, "*  7:05AM June 21 1187 (Med.) Side A Sir Aldric Vane");
  EXPECT_EQ(withdrawals[0].item, ItemAt(oob::kVane));
}

TEST_F(ScheduleRowsTest, ReleasesAndWithdrawalsOfBothSidesWithoutFogOfWar) {
  game->releases.Append(ReleaseEntry{kLater, 40, ItemAt(oob::kSecondCompany), 0});
  game->withdrawals.Append(WithdrawalEntry{kLater, 20, ItemAt(oob::kMorrow)});

  const std::vector<ItemRow> releases = ReleaseRows(*game);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_EQ(releases[0].text, " 1:30PM June 21 1187 (40%) Side B Fenwick Company");
  const std::vector<ItemRow> withdrawals = WithdrawalRows(*game);
  ASSERT_EQ(withdrawals.size(), 1u);
  EXPECT_EQ(withdrawals[0].text, " 1:30PM June 21 1187 (20%) Side B Captain Hale Morrow");
}

// Every arrived group of the phasing side is listed, whoever plays it.
TEST_F(ScheduleRowsTest, ArrivedGroupsOfThePhasingSideNameTheirFirstUnitAndHex) {
  // The index into arrivedGroups is the side, so Side A gets two groups and Side B one.
  for (const auto& [side, paths, hex] : {std::tuple{0, std::vector{oob::kBorderHorse}, HexCoor(1, 8)},
                                         std::tuple{0, std::vector{oob::kSpearmen, oob::kMangonel}, HexCoor(0, 0)},
                                         std::tuple{1, std::vector{oob::kMilitia}, HexCoor(7, 7)}}) {
    UnitGroup group;
    for (const char* path : paths) group.units.Append(UnitOf(path));
    group.hex = hex;
    game->arrivedGroups[static_cast<std::size_t>(side)].Append(group);
  }
  // The fog that hides a side's scheduled entries must not hide its arrived groups: Side A is
  // played by the computer here and is still listed.
  game->SetAutomaticWithFow(0, true);
  game->turnState.side = 0;

  EXPECT_EQ(ArrivedRows(*game),
            (std::vector<std::string>{"Side A Border Horse at (1, 8)", "Side A Tarrow Spearmen, ... at (0, 0)"}));
  // Nothing but the side with the turn changes, which is enough to swap the list.
  game->turnState.side = 1;
  EXPECT_EQ(ArrivedRows(*game), (std::vector<std::string>{"Side B Fenwick Militia at (7, 7)"}));
}

}  // namespace
