/*
 * Tests who may be given which organisation and how a roster changes when one is handed over. The
 * refusal functions judge a selection before anything changes, while assigning and deassigning
 * edit the players' lists and return the players affected. HolderPosition searches the lists of
 * one side and gives 0 when nobody holds the item. The tests that change a roster build their own
 * over the game from RemoteTestGame.
 */
#include "kvb/src/remote/OrgAssignments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "tests/kvb/src/remote/RemoteTestHelpers.h"

namespace {

using Ids = std::vector<std::uint32_t>;

// Players 1 (Commander) and 2 on side 0, player 7 on side 1.
PlayerRoster ThreePlayers(const Control& game) {
  PlayerRoster roster;
  roster.AddPlayer(game, "One", 0, 1);
  roster.AddPlayer(game, "Two", 0, 2);
  // On side 0 the ids equal the positions; here they part, as id 7 sits at position 1 of side 1.
  roster.AddPlayer(game, "Seven", 1, 7);
  return roster;
}

// A side's organisation below the top level, which the Commander does not hold itself.
const Item* InnerOrganisation(const Control& game, int side) {
  for (const Item* item : OrganisationsOfSide(game, side)) {
    if (item->Parent() != nullptr) return item;
  }
  // Null when every item of the side is at the top level, so the caller has to check before use.
  return nullptr;
}

TEST(OrgAssignments, TheRefusalsNameWhatIsMissingOrWrong) {
  const Control& game = RemoteTestGame();
  const Item* own = OrganisationsOfSide(game, 0).front();
  const Item* other = OrganisationsOfSide(game, 1).front();
  // A selection is side, position and item; nullopt in the other two members means that the action
  // is allowed for side 0.
  const struct {
    AssignmentSelection selection;
    std::optional<std::string_view> assign;
    std::optional<std::string_view> deassign;
  } cases[] = {
      {{0, 2, own}, std::nullopt, std::nullopt},
      {{-1, -1, own}, assignment_refusal::kNoSelection, std::nullopt},
      {{0, 2, nullptr}, assignment_refusal::kNoSelection, assignment_refusal::kNoSelection},
      {{1, 1, other}, assignment_refusal::kOtherSide, assignment_refusal::kOtherSide},
      {{0, 1, other}, assignment_refusal::kAcrossSides, assignment_refusal::kOtherSide},
  };
  // Deassigning needs just the item, so the row with -1 for side and position is refused for
  // assigning alone. The last row puts side 1's item on a side 0 position: assigning crosses the
  // sides, while deassigning fails on the item's own side.
  for (const auto& each : cases) {
    EXPECT_EQ(AssignRefusal(each.selection, 0), each.assign) << each.selection.side << each.selection.position;
    EXPECT_EQ(DeassignRefusal(each.selection, 0), each.deassign) << each.selection.side << each.selection.position;
  }
}

// Assigning an organisation another player holds moves it; the former holder changes first.
TEST(OrgAssignments, AssigningMovesTheOrganisationFromItsHolder) {
  const Control& game = RemoteTestGame();
  PlayerRoster roster = ThreePlayers(game);
  // The first player of a side holds organisations without any assignment, and front() relies on
  // that.
  const Item* top = roster.Players(0).At(1)->value.organisations.front();
  const Item* inner = InnerOrganisation(game, 0);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(HolderPosition(roster, 0, top), 1);
  EXPECT_EQ(HolderPosition(roster, 0, inner), 0) << "only the organisations in a player's list count";

  EXPECT_EQ(AssignOrganisation(roster, 0, 2, inner), Ids{2}) << "nobody held it";
  EXPECT_EQ(HolderPosition(roster, 0, inner), 2);
  // Player 1 loses top and player 2 gains it, so both are returned.
  EXPECT_EQ(AssignOrganisation(roster, 0, 2, top), (Ids{1, 2}));
  EXPECT_EQ(HolderPosition(roster, 0, top), 2);
  EXPECT_EQ(AssignOrganisation(roster, 0, 2, top), Ids{2}) << "assigning again keeps one entry";
  // New entries go to the end: inner came first, and the repeated assignment left top in its
  // single place.
  EXPECT_EQ(roster.Players(0).At(2)->value.organisations, (std::vector<const Item*>{inner, top}));
  EXPECT_TRUE(AssignOrganisation(roster, 0, 3, top).empty()) << "no player at position 3";
  EXPECT_EQ(HolderPosition(roster, 0, top), 2);
}

TEST(OrgAssignments, DeassigningTakesTheOrganisationFromTheFirstHolder) {
  const Control& game = RemoteTestGame();
  PlayerRoster roster = ThreePlayers(game);
  const Item* top = roster.Players(0).At(1)->value.organisations.front();
  // Counted before the call, because deassigning shrinks this very list.
  const std::size_t held = roster.Players(0).At(1)->value.organisations.size();
  EXPECT_EQ(DeassignOrganisation(roster, 0, top), std::optional<std::uint32_t>(1));
  EXPECT_EQ(roster.Players(0).At(1)->value.organisations.size(), held - 1);
  EXPECT_EQ(HolderPosition(roster, 0, top), 0);
  // The second call finds no holder, and the empty result says so.
  EXPECT_EQ(DeassignOrganisation(roster, 0, top), std::nullopt);
  EXPECT_FALSE(roster.Players(1).At(1)->value.organisations.empty()) << "the other side keeps its own";
}

}  // namespace
