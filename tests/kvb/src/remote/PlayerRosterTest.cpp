/*
 * Checks a roster that keeps one ordered player list for each of two sides, where the player at
 * the head of a list is that side's Commander. The tests build fresh local rosters, several
 * through FourPlayers, and fill them against the shared demo game, which they take as const. They
 * then read back ids, organisations and ready flags in list order, so expected vectors state both
 * membership and position. Sides count from 0, positions from 1.
 */
#include "kvb/src/remote/PlayerRoster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "tests/kvb/src/remote/RemoteTestHelpers.h"

namespace {

std::vector<bool> ReadyFlags(const PlayerRoster& roster, int side) {
  std::vector<bool> ready;
  for (const NetworkPlayer& player : roster.Players(side)) ready.push_back(player.IsReady());
  return ready;
}

// The result of At is dereferenced without a check, so the position must exist: 1 to the number of
// players on the side. The reference points into the roster's list, so read it again after the
// list changes.
const NetworkPlayer& PlayerAt(const PlayerRoster& roster, int side, int position) {
  return roster.Players(side).At(position)->value;
}

// A roster with players 1, 2, 3 on side 0 and 7 on side 1.
PlayerRoster FourPlayers(const Control& game) {
  PlayerRoster roster;
  // Insertion order decides command: 1 enters side 0 first and heads it, with 2 and 3 behind.
  for (const std::uint32_t id : {1U, 2U, 3U}) roster.AddPlayer(game, "P" + std::to_string(id), 0, id);
  roster.AddPlayer(game, "P7", 1, 7);
  return roster;
}

TEST(PlayerRoster, TheFirstPlayerOfASideCommandsTheWholeSideTheSecondNothing) {
  const Control& game = RemoteTestGame();
  PlayerRoster roster;
  // Side 1 is filled before side 0, and Cleo enters last yet commands side 0, so command depends
  // on being first on the side, not first in the roster.
  ASSERT_TRUE(roster.AddPlayer(game, "Anna", 1, 10));
  ASSERT_TRUE(roster.AddPlayer(game, "Bob", 1, 11));
  ASSERT_TRUE(roster.AddPlayer(game, "Cleo", 0, 12));

  for (int side = 0; side < 2; ++side) {
    const std::vector<const Item*>& held = PlayerAt(roster, side, 1).organisations;
    // With an empty list the none_of check below would pass without testing anything.
    ASSERT_FALSE(held.empty());
    // Every organisation of the side lies under one the Commander holds, and none of the other side's does.
    for (const Item* organisation : OrganisationsOfSide(game, side)) {
      EXPECT_TRUE(std::ranges::any_of(held, [&](const Item* top) { return top->IsAncestorOf(organisation); }))
          << organisation->Name().c_str();
    }
    // 1 - side is the other side: 0 gives 1, and 1 gives 0.
    for (const Item* organisation : OrganisationsOfSide(game, 1 - side)) {
      EXPECT_TRUE(std::ranges::none_of(held, [&](const Item* top) { return top->IsAncestorOf(organisation); }));
    }
    // The Commander holds only roots; everything below them is covered through the ancestor
    // relation.
    for (const Item* top : held) EXPECT_EQ(top->Parent(), nullptr);
  }
  EXPECT_TRUE(PlayerAt(roster, 1, 2).organisations.empty());
  EXPECT_EQ(PlayerAt(roster, 1, 2).name, "Bob");
  EXPECT_TRUE(roster.IsCommanderOf(1, 10));
  EXPECT_FALSE(roster.IsCommanderOf(1, 11));
  EXPECT_FALSE(roster.IsCommanderOf(0, 10));
}

TEST(PlayerRoster, EnteringAPlayerAgainMovesItToTheEndOfTheNewSide) {
  const Control& game = RemoteTestGame();
  PlayerRoster roster = FourPlayers(game);
  // Id 2 is already on side 0, so this moves it: {1, 2, 3} becomes {1, 3} and {7} becomes {7, 2}.
  // The new name replaces "P2".
  roster.AddPlayer(game, "Renamed", 1, 2);
  EXPECT_EQ(PlayerIds(roster, 0), (std::vector<std::uint32_t>{1, 3}));
  EXPECT_EQ(PlayerIds(roster, 1), (std::vector<std::uint32_t>{7, 2}));
  EXPECT_EQ(PlayerAt(roster, 1, 2).name, "Renamed");
  EXPECT_EQ(roster.SideOf(2), 1);

  // The Commander leaving makes the next player the Commander.
  roster.RemovePlayer(1);
  EXPECT_EQ(PlayerIds(roster, 0), (std::vector<std::uint32_t>{3}));
  EXPECT_TRUE(roster.IsCommanderOf(0, 3));
  // A player on neither list has no side at all, so the answer is nullopt and not a number.
  EXPECT_EQ(roster.SideOf(1), std::nullopt);
  roster.Clear();
  EXPECT_TRUE(roster.Players(0).IsEmpty() && roster.Players(1).IsEmpty());
}

TEST(PlayerRoster, AFullSessionTakesNoNewPlayerButStillMovesItsOwn) {
  const Control& game = RemoteTestGame();
  PlayerRoster roster;
  // The limit counts both sides together. Even n goes to side 0 and odd n to side 1, so id 100
  // starts on side 0 and 101 on side 1.
  for (int n = 0; n < PlayerRoster::kMaxPlayers; ++n) ASSERT_TRUE(roster.AddPlayer(game, "P", n % 2, 100 + n));
  EXPECT_FALSE(roster.HasRoomFor(999));
  EXPECT_FALSE(roster.AddPlayer(game, "Late", 0, 999));
  EXPECT_EQ(roster.SideOf(999), std::nullopt);
  EXPECT_EQ(roster.Players(0).Count() + roster.Players(1).Count(), PlayerRoster::kMaxPlayers);

  // Id 100 is already counted, so moving it leaves the total unchanged and works even in a full
  // session.
  EXPECT_TRUE(roster.AddPlayer(game, "Switched", 1, 100));
  EXPECT_EQ(roster.SideOf(100), 1);
  EXPECT_EQ(roster.Players(0).Count() + roster.Players(1).Count(), PlayerRoster::kMaxPlayers);
}

TEST(PlayerRoster, SwapCommanderMovesThePlayerAtThePositionToTheHead) {
  const Control& game = RemoteTestGame();
  PlayerRoster roster = FourPlayers(game);
  // The first argument is a position, not an id. The player is moved to the head, not exchanged
  // with it: {1, 2, 3} becomes {3, 1, 2}, where an exchange would give {3, 2, 1}.
  EXPECT_TRUE(roster.SwapCommander(3, 0));
  EXPECT_EQ(PlayerIds(roster, 0), (std::vector<std::uint32_t>{3, 1, 2}));
  // The old Commander keeps its organisations; the new one brings its own.
  EXPECT_FALSE(PlayerAt(roster, 0, 2).organisations.empty());
  EXPECT_TRUE(PlayerAt(roster, 0, 1).organisations.empty());

  // With three players, 4 is just past the end, while 0 and -1 lie before the first position. A
  // refused call must leave the order as it was.
  for (const int noPlayer : {4, 0, -1}) {
    EXPECT_FALSE(roster.SwapCommander(noPlayer, 0)) << noPlayer;
    EXPECT_EQ(PlayerIds(roster, 0), (std::vector<std::uint32_t>{3, 1, 2}));
  }
  EXPECT_FALSE(PlayerRoster().SwapCommander(1, 1));
}

TEST(PlayerRoster, ReadyFlagsAssignmentsAndSwappedLists) {
  const Control& game = RemoteTestGame();
  PlayerRoster roster = FourPlayers(game);
  roster.MarkPlayerReady(2, 0);
  roster.MarkPlayerReady(7, 0);  // not on side 0: nothing
  EXPECT_EQ(ReadyFlags(roster, 0), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(ReadyFlags(roster, 1), (std::vector<bool>{false}));
  // Player 7 is made ready first so that clearing side 0 can be seen to leave side 1 alone.
  roster.MarkPlayerReady(7, 1);
  roster.ClearReadyFlags(0);
  EXPECT_EQ(ReadyFlags(roster, 0), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(ReadyFlags(roster, 1), (std::vector<bool>{true}));

  // at throws if side 0 has fewer than three organisations, so the test needs at least that many.
  const std::vector<const Item*> two = {OrganisationsOfSide(game, 0).at(1), OrganisationsOfSide(game, 0).at(2)};
  roster.SetPlayerAssignments(3, 0, two);
  roster.SetPlayerAssignments(3, 1, {});  // no player 3 on side 1
  EXPECT_EQ(PlayerAt(roster, 0, 3).organisations, two);

  // Whole player entries change sides, so player 3 keeps its two organisations although they
  // belong to side 0.
  roster.SwapSidePlayerLists();
  EXPECT_EQ(PlayerIds(roster, 0), (std::vector<std::uint32_t>{7}));
  EXPECT_EQ(PlayerIds(roster, 1), (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_EQ(PlayerAt(roster, 1, 3).organisations, two);
}

// After a game is opened the Commander holds the whole side again and the others nothing.
TEST(PlayerRoster, ResettingASideGivesEverythingBackToItsCommander) {
  const Control& game = RemoteTestGame();
  PlayerRoster roster = FourPlayers(game);
  // This must be a copy: a reference would follow the roster's own list, which the next call
  // empties.
  const std::vector<const Item*> whole = PlayerAt(roster, 0, 1).organisations;
  // Emptying the Commander and giving player 2 something makes the reset prove both halves:
  // refilling the head and clearing the others.
  roster.SetPlayerAssignments(1, 0, {});
  roster.SetPlayerAssignments(2, 0, {OrganisationsOfSide(game, 0).at(1)});
  roster.ResetSideAssignments(game, 0);
  EXPECT_EQ(PlayerAt(roster, 0, 1).organisations, whole);
  EXPECT_TRUE(PlayerAt(roster, 0, 2).organisations.empty());
  EXPECT_TRUE(PlayerAt(roster, 0, 3).organisations.empty());
  roster.ResetSideAssignments(game, 1);
  EXPECT_FALSE(PlayerAt(roster, 1, 1).organisations.empty());
  PlayerRoster().ResetSideAssignments(game, 0);  // no players: nothing to do
}

}  // namespace
