/*
 * Checks that hexes saved before a change can be put back, and that the marks left by moves are
 * kept and cleared with them. A command first calls RecordMove or SaveHex and only then changes
 * the stacks; RestoreAll brings the saved state back, and ClearUndo drops snapshots and marks. The
 * broadest test compares the battle text from before and after.
 */
#include "kvb/src/Units/Undo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "tests/kvb/src/Units/UnitSamples.h"

namespace {

// The whole game state as the battle file keeps it.
std::string BattleText(const Control& game) {
  std::ostringstream out;
  EXPECT_TRUE(game.WriteBattle(out));
  return out.str();
}

// Returns a vector so that tests can compare order and repeats as well as contents.
std::vector<HexCoor> Collected(const Undo& undo) {
  LinkedList<HexCoor> hexes;
  hexes.Append(HexCoor(9, 9));  // the list is emptied first
  undo.CollectMarkedHexes(hexes);
  std::vector<HexCoor> collected;
  for (const HexCoor& hex : hexes) collected.push_back(hex);
  return collected;
}

class UndoTest : public ::testing::Test {
protected:
  GameBuilder builder;
  std::unique_ptr<Control> game = builder.Map(4, 4).Build();
};

TEST_F(UndoTest, TakingBackAMoveACaptureAndAnExitRestoresTheWholeGame) {
  PutUnits(*game, 1, 1, {SampleUnit(*game, oob::kSpearmen, kTravel), SampleUnit(*game, oob::kBorderHorse, kTravel)});
  PutUnits(*game, 3, 3, {SampleUnit(*game, oob::kMilitia)});
  game->exitedUnits.Append(SampleUnit(*game, oob::kWagons));
  const int ferrowen = game->orderOfBattle->FindByPath(oob::kSpearmen)->Nation();
  Objective& taken = game->objectives[2][1];
  taken.holder = game->orderOfBattle->FindByPath(oob::kMilitia)->Nation();
  taken.kind = kCaptureObjective;
  taken.value = {5, 5};
  taken.valueText = "5";
  Objective& exit = game->objectives[2][2];
  exit.holder = ferrowen;
  exit.kind = kExitObjective;
  exit.value = {3, 3};
  exit.valueText = "3";
  // Taken with one wagon already in exitedUnits, so the restore has to bring that list back to one
  // entry, not to none.
  const std::string before = BattleText(*game);

  // What the move and exit commands do: save, then change.
  std::vector<int> spearmen{1};
  game->RecordMove(1, 1, 2, 1);
  game->MoveUnits(1, 1, 2, 1, spearmen.data(), 1);
  // These checks prove that the moves really changed the game; otherwise equal texts at the end
  // would mean nothing.
  ASSERT_EQ(taken.holder, ferrowen);
  ASSERT_EQ(taken.value[0], -5);
  game->RecordMove(2, 1, 2, 2);
  game->MoveUnits(2, 1, 2, 2, spearmen.data(), 1);
  // The move before has saved (2, 2) already, so this adds no fourth hex to the list below.
  game->SaveHex(2, 2);
  game->RemoveUnits(2, 2, spearmen);
  ASSERT_TRUE(game->unitStacks[2][2].IsEmpty());
  ASSERT_EQ(game->exitedUnits.Count(), 2);
  ASSERT_GT(exit.value[0], 3);

  EXPECT_EQ(Collected(*game), (std::vector<HexCoor>{{1, 1}, {2, 1}, {2, 2}}));
  game->RestoreAll();
  game->ClearUndo();
  EXPECT_EQ(BattleText(*game), before);
  EXPECT_TRUE(Collected(*game).empty());
  EXPECT_EQ(game->MoveMark(1, 1), 0);
  EXPECT_EQ(game->MoveMark(2, 1), 0);
}

// The second save finds the hex already saved and leaves it alone, so the restore gives 400 and
// not 300.
TEST_F(UndoTest, ASecondSaveKeepsTheFirstSnapshot) {
  PutUnits(*game, 1, 1, {SampleUnit(*game, oob::kSpearmen, 0, 0, 400)});
  game->SaveHex(1, 1);
  game->unitStacks[1][1].Head()->value.strength = 300;
  game->SaveHex(1, 1);
  game->unitStacks[1][1].Head()->value.strength = 200;
  EXPECT_EQ(game->SavedHexes().Count(), 1);
  game->RestoreAll();
  EXPECT_EQ(game->unitStacks[1][1].Head()->value.strength, 400);
}

// The hex above gives 1, the one below 4, and (3, 3), which is no neighbour, 7. A later mark
// replaces the earlier one.
TEST_F(UndoTest, MarksGiveTheDirectionLeftInAndSevenForHexesApart) {
  struct Case {
    HexCoor from;
    HexCoor to;
    int mark;
  };
  for (const Case& c : {Case{{1, 1}, {1, 0}, 1}, Case{{1, 1}, {1, 2}, 4}, Case{{1, 1}, {3, 3}, 7}}) {
    game->MarkMove(c.from.x, c.from.y, c.to.x, c.to.y);
    EXPECT_EQ(game->MoveMark(c.from.x, c.from.y), c.mark) << c.to.x << ',' << c.to.y;
  }
  // MarkMove by itself takes no snapshot.
  EXPECT_TRUE(game->SavedHexes().IsEmpty());
  game->RecordMove(-1, 0, 0, 0);  // off the map: only the hex on it is saved
  EXPECT_EQ(game->MoveMark(-1, 0), 0);
  EXPECT_EQ(game->SavedHexes().Count(), 1);
}

TEST_F(UndoTest, MarksOutsideTheSavedHexesAreListedUntilCleared) {
  game->RecordMove(0, 0, 0, 1);
  game->MarkMove(3, 2, 3, 1);
  game->MarkMove(1, 3, 1, 2);
  // Saved hexes come first in saving order, then marked ones by column, so (1, 3) precedes (3, 2)
  // though marked later. (0, 0) is both and appears twice.
  EXPECT_EQ(Collected(*game), (std::vector<HexCoor>{{0, 0}, {0, 1}, {0, 0}, {1, 3}, {3, 2}}));
  game->ClearUndo();
  EXPECT_TRUE(Collected(*game).empty());
  EXPECT_EQ(game->MoveMark(3, 2), 0);
  EXPECT_EQ(game->MoveMark(1, 3), 0);
}

TEST_F(UndoTest, ClearingSavedMovesKeepsNoMarkOfThem) {
  game->RecordMove(0, 0, 0, 1);
  game->ClearUndo();
  EXPECT_EQ(game->MoveMark(0, 0), 0);
  EXPECT_TRUE(Collected(*game).empty());
}

TEST_F(UndoTest, MarksMadeForANewMapSizeAreClearedAndNoSnapshotIsLeft) {
  game->RecordMove(0, 0, 0, 1);
  game->MarkMove(3, 3, 3, 2);
  // The grid is resized before the tables and marks are allocated for it. The old mark at (3, 3)
  // lies outside the new map.
  game->grid.Init(6, 2);
  game->AllocateHexTables();
  game->AllocateMarks();
  EXPECT_TRUE(game->SavedHexes().IsEmpty());
  EXPECT_TRUE(Collected(*game).empty());
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 2; ++y) EXPECT_EQ(game->MoveMark(x, y), 0);
  }
}

}  // namespace
