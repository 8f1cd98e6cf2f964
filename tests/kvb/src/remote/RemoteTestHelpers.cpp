/*
 * Supplies the remote tests with one demo game, loaded on first use and shared from then on, and
 * flattens rosters and orders of battle into vectors that compare in a single expectation.
 */
#include "tests/kvb/src/remote/RemoteTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/addons/LinkedList.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "tests/support/DemoGame.h"
#include "tests/support/TitleScope.h"

Control& RemoteTestGame() {
  // Declared before the game so that the title exists when the game is opened and, as statics are
  // destroyed in reverse order, outlasts it.
  static const TitleScope title;
  static const std::unique_ptr<Control> game = OpenDemoGame(FWN_GAME_HOME, "Veldmark.scn");
  if (!game) ADD_FAILURE() << "the demo battle does not open";
  return *game;
}

std::vector<const Item*> OrganisationsOfSide(const Control& game, int side) {
  LinkedList<Item*> organisations;
  game.orderOfBattle->CollectOrganizations(organisations);
  std::vector<const Item*> ofSide;
  for (const Item* organisation : organisations) {
    // Filtering keeps the collected order, so tests can pick organisations by index.
    if (ItemSide(organisation) == side) ofSide.push_back(organisation);
  }
  return ofSide;
}

std::string FieldError(int field, std::string_view reason) {
  return "field " + std::to_string(field) + ": " + std::string(reason);
}

std::vector<std::uint32_t> PlayerIds(const PlayerRoster& roster, int side) {
  std::vector<std::uint32_t> ids;
  for (const NetworkPlayer& player : roster.Players(side)) ids.push_back(player.playerId);
  return ids;
}
