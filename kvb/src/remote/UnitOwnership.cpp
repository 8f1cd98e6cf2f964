/*
 * Works out which player commands a unit from the organisations the players hold. UnitOwnership
 * passes a unit's item to PlayerOfUnit, which asks InnermostOrgOf once per player of the side and
 * keeps the deepest answer, then compares the resulting id with the local one. No answer is
 * stored, so every question reads the roster anew.
 */
#include "kvb/src/remote/UnitOwnership.h"

#include <algorithm>

#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/state/MapUnit.h"
#include "kvb/src/Units/state/UnitTraits.h"
#include "kvb/src/remote/PlayerRoster.h"

const Item* InnermostOrgOf(const std::vector<const Item*>& organisations, const Item* item) {
  const Item* innermost = nullptr;
  if (!item) return nullptr;
  for (const Item* organisation : organisations) {
    if (!organisation->IsAncestorOf(item)) continue;
    // Organisations holding one item lie on a single parent chain, so one pass finds the deepest
    // in any list order.
    if (!innermost || innermost->IsAncestorOf(organisation)) innermost = organisation;
  }
  return innermost;
}

std::optional<std::uint32_t> PlayerOfUnit(const PlayerRoster& players, const Item* item) {
  const int side = ItemSide(item);
  if (side != 0 && side != 1) return std::nullopt;
  std::optional<std::uint32_t> owner;
  const Item* ownersOrganisation = nullptr;
  for (const NetworkPlayer& player : players.Players(side)) {
    const Item* organisation = InnermostOrgOf(player.organisations, item);
    if (!organisation) continue;
    // A later player's organisation inside the current one, or the same, takes the unit over.
    if (!ownersOrganisation || ownersOrganisation->IsAncestorOf(organisation)) {
      owner = player.playerId;
      ownersOrganisation = organisation;
    }
  }
  return owner;
}

bool UnitOwnership::IsLocalPlayersUnit(const MapUnit& unit) const {
  // An empty optional equals no id, so a unit nobody holds is not the local player's.
  return PlayerOfUnit(players_, unit.Organization()) == localPlayerId_;
}

bool UnitOwnership::CommandsUnits(const UnitStack& stack, std::span<const int> positions) const {
  // With no positions, or none that names a unit, the answer is true.
  return std::ranges::all_of(positions, [&](int position) {
    const UnitNode* node = UnitAtPosition(stack, position);
    return !node || IsLocalPlayersUnit(node->value);
  });
}
