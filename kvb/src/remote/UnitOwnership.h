#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "kvb/src/Units/ForcesTables.h"

class Item;
class PlayerRoster;
struct MapUnit;

// The innermost of the organisations that hold the item (the item itself or one of its
// parents); null when none does.
const Item* InnermostOrgOf(const std::vector<const Item*>& organisations, const Item* item);

// The player of the item's side who commands it: the one holding the innermost organisation
// around it; of two holding the same organisation, the later in the side's list. None when
// no player's organisations hold it.
std::optional<std::uint32_t> PlayerOfUnit(const PlayerRoster& players, const Item* item);

// Which units of a network session the local player commands: a unit by the organisation it
// belongs to.
class UnitOwnership {
public:
  UnitOwnership(const PlayerRoster& players, std::uint32_t localPlayerId)
      : players_(players), localPlayerId_(localPlayerId) {}

  bool IsLocalPlayersUnit(const MapUnit& unit) const;
  // Every unit at the 1-based positions of the stack is the local player's; a position that
  // names no unit is passed over.
  bool CommandsUnits(const UnitStack& stack, std::span<const int> positions) const;

private:
  const PlayerRoster& players_;
  std::uint32_t localPlayerId_;
};
