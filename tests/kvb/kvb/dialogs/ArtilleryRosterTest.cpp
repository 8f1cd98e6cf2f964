#include "kvb/kvb/dialogs/ArtilleryRoster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/state/UnitState.h"
#include "kvb/src/Units/tables/TitleTable.h"
#include "tests/kvb/kvb/dialogs/ArtilleryWorkload.h"
#include "tests/kvb/src/rules/FireFixture.h"
#include "tests/support/GameBuilder.h"

namespace {

// The builder's order of battle with a mangonel for the second company (path 2.5).
constexpr const char* kEnemyMangonel = "2.5";

// A title of the same engine without sieges, where guns can be captured (the builder puts
// the title back when it goes).
constexpr int kFieldTitle = 5;

// Guns of the first side on the 12 x 10 map, the mangonel's load reaching 4 hexes:
// - (2, 6): a leader over a mangonel facing Up, 4 hexes below the militia at (2, 2);
// - (5, 6): spearmen holding a captured enemy mangonel;
// - (8, 6): a mangonel facing Down, away from every enemy;
// - (8, 8): a mangonel that has fired; (5, 9): a limbered one;
// - (10, 9): a mangonel facing Up, 8 hexes from the nearest enemy, the crossbows at (10, 1);
// - (6, 1): the enemy's own mangonel.
class ArtilleryRosterTest : public ::testing::Test {
protected:
  ArtilleryRosterTest() {
    gameId = kFieldTitle;
    builder_.OrderOfBattle(fire::OrderOfBattleWith(fire::Company::Second, "\tU 2 2 A 13 0 20 0 1 4 2 0 Fenwick Mangonel\n"));
    builder_.Unit(oob::kVane, {2, 6})
        .Unit(oob::kMangonel, {2, 6})
        .Unit(oob::kSpearmen, {5, 6})
        .Unit(kEnemyMangonel, {5, 6}, {.state = kUncrewed})
        .Unit(oob::kMangonel, {8, 6}, {.facing = HexDirection::Down})
        .Unit(oob::kMangonel, {8, 8}, {.state = kFired})
        .Unit(oob::kMangonel, {5, 9}, {.state = kTravel})
        .Unit(oob::kMangonel, {10, 9})
        .Unit(oob::kMilitia, {2, 2})
        .Unit(oob::kCrossbows, {10, 1})
        .Unit(kEnemyMangonel, {6, 1});
    game_ = builder_.Build();
    game_->turnState.date.hour = 12;
    game_->turnState.side = 0;
    game_->supplyPoints.fill(100);
    for (int step = 0; step <= 4; ++step) (*game_->softDamage)[fire::kMangonel][0][step] = 1.0;
    game_->RecomputeSpotting();
  }

  ArtilleryRoster FilledRoster() {
    ArtilleryRoster roster(*game_);
    for (const ArtilleryEntry& gun : CollectArtillery(*game_)) roster.AddEntry(gun.position, gun.x, gun.y);
    roster.UpdateFireMarks();
    return roster;
  }

  std::vector<bool> Marks(const ArtilleryRoster& roster) const {
    std::vector<bool> marks;
    for (int row = 0; row < roster.Count(); ++row) marks.push_back(roster.EntryAt(row)->marked);
    return marks;
  }

  GameBuilder builder_;
  std::unique_ptr<Control> game_;
};

TEST_F(ArtilleryRosterTest, ListsOwnAndCapturedGunsAbleToFireColumnByColumn) {
  const std::vector<ArtilleryEntry> expected{{2, 2, 6, false}, {2, 5, 6, false}, {1, 8, 6, false}, {1, 10, 9, false}};
  EXPECT_EQ(CollectArtillery(*game_), expected);

  const ArtilleryRoster roster = FilledRoster();
  ASSERT_EQ(roster.Count(), 4);
  EXPECT_EQ(ArtilleryRowText(*roster.UnitAt(0), 2, 6), "Tarrow Mangonel at (2, 6)");
  EXPECT_EQ(ArtilleryRowText(*roster.UnitAt(1), 5, 6), "Fenwick Mangonel at (5, 6)");
  EXPECT_EQ(roster.UnitAt(4), nullptr);
  EXPECT_EQ(roster.UnitAt(-1), nullptr) << "no row before the first names the stack's last unit";

  gameId = kFerrowenGameId;
  EXPECT_EQ(CollectArtillery(*game_).size(), 3u) << "guns are never captured in a siege title";
}

TEST_F(ArtilleryRosterTest, GunsWithoutASpottedEnemyInReachAreGreyed) {
  ASSERT_EQ(game_->EnemySpottedLevel(2, 2), 1) << "the militia are spotted close";
  const ArtilleryRoster roster = FilledRoster();
  EXPECT_FALSE(roster.IsGreyed(0)) << "the militia stand in front, within reach";
  EXPECT_TRUE(roster.IsGreyed(2)) << "facing away";
  EXPECT_TRUE(roster.IsGreyed(3)) << "out of reach";
  EXPECT_TRUE(roster.IsGreyed(4)) << "a row without an entry";
  EXPECT_EQ(Marks(roster), PlainFireMarks(*game_, CollectArtillery(*game_)));
  EXPECT_EQ(game_->blockingHex, HexCoor()) << "the tests leave no line-of-sight mark";
}

// After a gun fires the map has changed: each gun left is marked for the map as it is now.
TEST_F(ArtilleryRosterTest, RemovingARowMarksTheOthersForTheMapAsItIsNow) {
  ArtilleryRoster roster = FilledRoster();
  ASSERT_FALSE(roster.IsGreyed(0));
  game_->unitStacks[2][2].Clear();              // the militia are gone
  game_->unitStacks[10][5].Append(game_->unitStacks[10][1].Head()->value);  // crossbows come near
  game_->RecomputeSpotting();

  roster.RemoveRow(1);
  ASSERT_EQ(roster.Count(), 3);
  EXPECT_EQ(roster.EntryAt(1)->x, 8) << "the next row takes the removed one's place";
  EXPECT_TRUE(roster.IsGreyed(0)) << "its only target is gone";
  EXPECT_FALSE(roster.IsGreyed(2)) << "a target came within reach";
  const std::vector<ArtilleryEntry> left{*roster.EntryAt(0), *roster.EntryAt(1), *roster.EntryAt(2)};
  EXPECT_EQ(Marks(roster), PlainFireMarks(*game_, left));

  roster.RemoveRow(3);
  EXPECT_EQ(roster.Count(), 3) << "a row outside the list removes nothing";
}

TEST(ArtilleryRowChoice, TheRowSelectedAfterRefillingAndAfterRemoval) {
  struct Case {
    int row;
    int rows;
    int reselected;
    int afterRemoval;  // rows counts those left after the removal
  };
  const Case cases[] = {
      {-1, 3, 0, -1},  // none selected: the first; nothing to remove
      {1, 3, 1, 1},    // the same row number
      {2, 2, -1, 1},   // past the end: none; the last removed: the one before
      {0, 0, -1, -1},  // an empty list
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowToReselect(c.row, c.rows), c.reselected) << c.row << " of " << c.rows;
    if (c.row >= 0) {
      EXPECT_EQ(RowAfterRemoval(c.row, c.rows), c.afterRemoval) << c.row << " of " << c.rows;
    }
  }
}

// The first hex of spotted enemy units the gun can fire at; none when there is none.
std::optional<HexCoor> FirstTarget(Control& game, const ArtilleryEntry& gun) {
  for (int x = 0; x < game.grid.Width(); ++x) {
    for (int y = 0; y < game.grid.Height(); ++y) {
      if (!game.HasEnemyUnits(x, y) || game.EnemySpottedLevel(x, y) != 1) continue;
      if (game.CanFire(gun.x, gun.y, x, y, &gun.position, 1, false)) return HexCoor(x, y);
    }
  }
  return std::nullopt;
}

// On the large demo battle with massed guns in contact, the quick marking agrees with the
// plain definition, also after each gun in turn fires (wiping out its target, which may
// have marked other guns) and leaves the list.
TEST(ArtilleryRosterDemo, MarksAgreeWithEveryGunTriedAtEveryHex) {
  const TitleScope title;
  std::unique_ptr<Control> game = VeldmarkInContact(FWN_GAME_HOME, true);
  ASSERT_NE(game, nullptr);
  ArtilleryRoster roster(*game);
  std::vector<ArtilleryEntry> guns = CollectArtillery(*game);
  for (const ArtilleryEntry& gun : guns) roster.AddEntry(gun.position, gun.x, gun.y);
  roster.UpdateFireMarks();
  int fired = 0;
  while (roster.Count() > 0) {
    std::vector<bool> marks;
    for (int row = 0; row < roster.Count(); ++row) marks.push_back(roster.EntryAt(row)->marked);
    ASSERT_EQ(marks, PlainFireMarks(*game, guns)) << guns.size() << " guns left";
    const auto firing = std::find(marks.begin(), marks.end(), true);
    const bool anyMarked = firing != marks.end();
    const std::size_t row = anyMarked ? static_cast<std::size_t>(firing - marks.begin()) : 0;
    if (const std::optional<HexCoor> target = FirstTarget(*game, guns[row]); target && anyMarked) {
      game->unitStacks[target->x][target->y].Clear();
      game->RecomputeSpotting();
      ++fired;
    }
    roster.RemoveRow(static_cast<int>(row));
    guns.erase(guns.begin() + static_cast<std::ptrdiff_t>(row));
  }
  EXPECT_GT(fired, 2) << "several guns had targets";
}

}  // namespace
