/*
 * Checks which player commands a unit when players hold organisations nested in one another, and
 * what that means for a stack with units of several players. FindChain picks a division, a brigade
 * inside it and one unit from each area out of the demo's order of battle, and TwoPlayers hands
 * these organisations to two players of one side. The tests then compare the owner of each unit
 * and the answers UnitOwnership gives each player.
 */
#include "kvb/src/remote/UnitOwnership.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/CompoundItem.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "tests/kvb/src/remote/RemoteTestHelpers.h"

namespace {

// A division with a brigade of the first side, a unit of the brigade and a unit of the
// division outside the brigade.
struct Chain {
  const Item* division = nullptr;
  const Item* brigade = nullptr;
  Item* brigadeUnit = nullptr;
  // Anywhere below the division but not below the brigade, so it may belong to another brigade.
  Item* divisionUnit = nullptr;
};

// Takes the first match in the order the units are collected. A Chain of null pointers means there
// is none, so tests assert brigadeUnit before they use the rest.
Chain FindChain(const Control& game) {
  LinkedList<Item*> units;
  game.orderOfBattle->CollectUnits(units);
  for (Item* unit : units) {
    const Item* brigade = unit->Parent();
    // The unit needs two levels above it, since its parent serves as the brigade and the parent's
    // parent as the division.
    if (ItemSide(unit) != 0 || !brigade || !brigade->Parent()) continue;
    const Item* division = brigade->Parent();
    for (Item* other : units) {
      if (division->IsAncestorOf(other) && !brigade->IsAncestorOf(other) && other->Parent() != nullptr) {
        return {division, brigade, unit, other};
      }
    }
  }
  return {};
}

// The roster's players 1 and 2 of the first side, with the organisations given; player 1 is
// entered first.
PlayerRoster TwoPlayers(const Control& game, const std::vector<const Item*>& first,
                        const std::vector<const Item*>& second) {
  PlayerRoster roster;
  roster.AddPlayer(game, "One", 0, 1);
  roster.AddPlayer(game, "Two", 0, 2);
  roster.SetPlayerAssignments(1, 0, first);
  roster.SetPlayerAssignments(2, 0, second);
  return roster;
}

TEST(UnitOwnership, TheInnermostHeldOrganisationDecidesWhoCommandsAUnit) {
  const Control& game = RemoteTestGame();
  const Chain chain = FindChain(game);
  ASSERT_NE(chain.brigadeUnit, nullptr) << "the demo has a division with a brigade";
  const Item* d = chain.division;
  const Item* b = chain.brigade;
  const std::optional<std::uint32_t> none;
  const struct {
    const char* name;
    std::vector<const Item*> first, second;
    // Each row gives both players' lists and then the two expected owners. With the division held
    // by player 1 and the brigade by player 2, the brigade's unit goes to 2 and the other to 1;
    // the third row is a tie on one organisation, which the player entered later wins.
    std::optional<std::uint32_t> brigadeUnitOwner, divisionUnitOwner;
  } cases[] = {
      {"brigade inside the other's division", {d}, {b}, 2U, 1U},
      {"division given after the brigade", {b}, {d}, 1U, 2U},
      {"the same division: the later player", {d}, {d}, 2U, 2U},
      {"both in one player's list", {b, d}, {}, 1U, 1U},
      {"nobody holds it", {}, {}, none, none},
  };
  for (const auto& each : cases) {
    const PlayerRoster roster = TwoPlayers(game, each.first, each.second);
    EXPECT_EQ(PlayerOfUnit(roster, chain.brigadeUnit), each.brigadeUnitOwner) << each.name;
    EXPECT_EQ(PlayerOfUnit(roster, chain.divisionUnit), each.divisionUnitOwner) << each.name;
  }
  EXPECT_EQ(InnermostOrgOf({b, d}, chain.brigadeUnit), b) << "the list order does not matter";
  EXPECT_EQ(InnermostOrgOf({d, b}, chain.brigadeUnit), b);
  // The brigade is not above this unit, so no organisation in the list holds it.
  EXPECT_EQ(InnermostOrgOf({b}, chain.divisionUnit), nullptr);
  EXPECT_EQ(PlayerOfUnit(TwoPlayers(game, {d}, {}), nullptr), none) << "a unit without an item has no player";
}

// A stack of one unit of each player: each player commands one unit, neither the two together.
TEST(UnitOwnership, AStackSharedWithAnotherPlayerIsNotCommandedWhole) {
  const Control& game = RemoteTestGame();
  const Chain chain = FindChain(game);
  ASSERT_NE(chain.brigadeUnit, nullptr);
  // Player 1 holds the division and player 2 the brigade, so the stack's first unit is player 2's
  // and its second player 1's.
  const PlayerRoster roster = TwoPlayers(game, {chain.division}, {chain.brigade});
  UnitStack stack;
  stack.Append(MapUnit(chain.brigadeUnit));
  stack.Append(MapUnit(chain.divisionUnit));

  const UnitOwnership second(roster, 2);
  EXPECT_TRUE(second.IsLocalPlayersUnit(stack.Head()->value));
  EXPECT_FALSE(second.IsLocalPlayersUnit(stack.Head()->next->value));
  // Positions count from 1 at the head of the stack.
  EXPECT_TRUE(second.CommandsUnits(stack, std::vector<int>{1}));
  EXPECT_FALSE(second.CommandsUnits(stack, std::vector<int>{1, 2}));
  // Position 5 is passed over, so the answer rests on position 1 alone.
  EXPECT_TRUE(second.CommandsUnits(stack, std::vector<int>{1, 5})) << "a position past the stack names no unit";

  const UnitOwnership first(roster, 1);
  EXPECT_FALSE(first.CommandsUnits(stack, std::vector<int>{1}));
  EXPECT_TRUE(first.CommandsUnits(stack, std::vector<int>{2}));
  // Player 9 is not in the roster, so no unit can be theirs.
  const UnitOwnership stranger(roster, 9);
  EXPECT_FALSE(stranger.CommandsUnits(stack, std::vector<int>{1}));
}

}  // namespace
