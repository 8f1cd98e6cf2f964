#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/addons/LinkedList.h"
#include "kvb/src/remote/net/SessionIdentity.h"

class Control;
class Item;

// One player of a side in a network session.
struct NetworkPlayer {
  static constexpr std::uint32_t kReady = 1;  // flag: the player has ended the phase

  std::uint32_t playerId = 0;
  std::string name;
  std::vector<const Item*> organisations;  // the organisations the player commands
  std::uint32_t flags = 0;

  bool IsReady() const { return (flags & kReady) != 0; }
};

// The item is an organisation whose nation belongs to the side: what a player of the side
// may be assigned.
bool IsOrganisationOfSide(const Item* item, int side);

// The players of both sides in a network session, in list order: the first player of a side
// is its Commander. The window shows them; the messages between the players change them.
class PlayerRoster {
public:
  // The most players a session holds, both sides together.
  static constexpr int kMaxPlayers = static_cast<int>(kMaxSessionPlayers);

  const LinkedList<NetworkPlayer>& Players(int side) const;
  // The side whose list holds the player; none when neither does.
  std::optional<int> SideOf(std::uint32_t playerId) const;
  // The side's list is not empty and its first player is the one given.
  bool IsCommanderOf(int side, std::uint32_t playerId) const;
  // Entering the player would not pass kMaxPlayers: it is in the session or there is room.
  bool HasRoomFor(std::uint32_t playerId) const;

  // Enters the player at the end of the side's list, first removing it from both lists; the
  // first player of a side gets every top-level organisation of the side. False, changing
  // nothing, when the session is full.
  bool AddPlayer(const Control& game, const std::string& name, int side, std::uint32_t playerId);
  void RemovePlayer(std::uint32_t playerId);
  // The side's first player gets every top-level organisation of the side, the others none:
  // the assignments of a game just opened.
  void ResetSideAssignments(const Control& game, int side);
  void Clear();
  void MarkPlayerReady(std::uint32_t playerId, int side);
  void ClearReadyFlags(int side);
  // The player at the 1-based position of the side's list moves to its head. False, changing
  // nothing, when the position names no player.
  bool SwapCommander(int position, int side);
  // Every entry of the side's list with the id commands the organisations.
  void SetPlayerAssignments(std::uint32_t playerId, int side, const std::vector<const Item*>& organisations);
  // The two lists change places.
  void SwapSidePlayerLists();

private:
  LinkedList<NetworkPlayer> players_[2];
};
