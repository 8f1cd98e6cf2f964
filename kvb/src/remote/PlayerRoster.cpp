/*
 * Keeps one ordered player list per side of a network session, where position carries meaning: the
 * head of a list is the side's Commander. Entering a player takes it out of both lists first, and
 * a player who enters an empty side receives all its top-level organisations. Organisations are
 * held as plain pointers to items of the game's order of battle, not as copies. Side arguments
 * index the two lists directly and so must be 0 or 1.
 */
#include "kvb/src/remote/PlayerRoster.h"

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/Units/oob/Item.h"
#include "kvb/src/Units/oob/OrderOfBattle.h"
#include "kvb/src/Units/state/UnitTraits.h"

namespace {

// Every top-level organisation of the side: what the side's first player starts with.
std::vector<const Item*> TopLevelOrganisations(const Control& game, int side) {
  std::vector<const Item*> organisations;
  for (const Item* item : game.orderOfBattle->Items()) {
    if (IsOrganisationOfSide(item, side)) organisations.push_back(item);
  }
  return organisations;
}

}  // namespace

// A null item answers false before its kind or side is read.
bool IsOrganisationOfSide(const Item* item, int side) {
  return item && IsOrganization(item->Kind()) && ItemSide(item) == side;
}

const LinkedList<NetworkPlayer>& PlayerRoster::Players(int side) const { return players_[side]; }

std::optional<int> PlayerRoster::SideOf(std::uint32_t playerId) const {
  for (int side = 0; side < 2; ++side) {
    for (const NetworkPlayer& player : players_[side]) {
      if (player.playerId == playerId) return side;
    }
  }
  return std::nullopt;
}

bool PlayerRoster::IsCommanderOf(int side, std::uint32_t playerId) const {
  const auto* head = players_[side].Head();
  return head && head->value.playerId == playerId;
}

bool PlayerRoster::HasRoomFor(std::uint32_t playerId) const {
  int others = 0;
  for (const LinkedList<NetworkPlayer>& list : players_) {
    // The player's own entries are not counted, so one already in a full session can still be
    // moved to the other side.
    for (const NetworkPlayer& player : list) others += player.playerId != playerId ? 1 : 0;
  }
  return others < kMaxPlayers;
}

bool PlayerRoster::AddPlayer(const Control& game, const std::string& name, int side, std::uint32_t playerId) {
  // The room check precedes the removal so that a refusal leaves both lists untouched. The removal
  // precedes the emptiness test, so a side's only player entered there again finds the list empty
  // and gets the top-level organisations anew.
  if (!HasRoomFor(playerId)) return false;
  RemovePlayer(playerId);
  NetworkPlayer player;
  player.playerId = playerId;
  player.name = name;
  if (players_[side].IsEmpty()) player.organisations = TopLevelOrganisations(game, side);
  players_[side].Append(player);
  return true;
}

void PlayerRoster::RemovePlayer(std::uint32_t playerId) {
  for (LinkedList<NetworkPlayer>& list : players_) {
    auto* node = list.Head();
    while (node) {
      // Read before the removal, after which the node must not be used.
      auto* next = node->next;
      if (node->value.playerId == playerId) list.Remove(node);
      node = next;
    }
  }
}

void PlayerRoster::ResetSideAssignments(const Control& game, int side) {
  bool first = true;
  for (NetworkPlayer& player : players_[side]) {
    player.organisations = first ? TopLevelOrganisations(game, side) : std::vector<const Item*>();
    first = false;
  }
}

void PlayerRoster::Clear() {
  for (LinkedList<NetworkPlayer>& list : players_) list.Clear();
}

void PlayerRoster::MarkPlayerReady(std::uint32_t playerId, int side) {
  for (NetworkPlayer& player : players_[side]) {
    if (player.playerId == playerId) player.flags |= NetworkPlayer::kReady;
  }
}

void PlayerRoster::ClearReadyFlags(int side) {
  for (NetworkPlayer& player : players_[side]) player.flags &= ~NetworkPlayer::kReady;
}

bool PlayerRoster::SwapCommander(int position, int side) {
  if (position < 1) return false;
  LinkedList<NetworkPlayer>& list = players_[side];
  auto* node = list.At(position);
  if (!node) return false;
  // Copied out before its node is removed, the record goes to the head with its organisations and
  // flags. Players A, B, C with position 3 become C, A, B.
  const NetworkPlayer promoted = node->value;
  list.Remove(node);
  list.Prepend(promoted);
  return true;
}

void PlayerRoster::SetPlayerAssignments(std::uint32_t playerId, int side,
                                        const std::vector<const Item*>& organisations) {
  for (NetworkPlayer& player : players_[side]) {
    if (player.playerId == playerId) player.organisations = organisations;
  }
}

void PlayerRoster::SwapSidePlayerLists() {
  // This copy keeps side 0's players while their list is overwritten; the records move whole,
  // organisations included.
  LinkedList<NetworkPlayer> first = players_[0];
  players_[0] = players_[1];
  players_[1] = first;
}
