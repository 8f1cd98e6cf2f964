#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class Item;
class PlayerRoster;

// Why the multi-player window refuses to change an assignment.
namespace assignment_refusal {
inline constexpr std::string_view kNoSelection = "No selections have been made for assignment";
inline constexpr std::string_view kOtherSide = "Cannot make assignments for other side";
inline constexpr std::string_view kAcrossSides = "Cannot make assignments across sides";
}  // namespace assignment_refusal

// What the player picked in the multi-player window: a player line (side and 1-based list
// position) and an organisation of the trees.
struct AssignmentSelection {
  int side = -1;
  int position = -1;
  const Item* organisation = nullptr;

  bool HasPlayer() const { return side >= 0 && position >= 1; }
};

// Why the selection cannot be assigned by the local side's Commander; none when it can.
std::optional<std::string_view> AssignRefusal(const AssignmentSelection& selection, int localSide);
// Why the selected organisation cannot be taken back; none when it can.
std::optional<std::string_view> DeassignRefusal(const AssignmentSelection& selection, int localSide);

// The first player of the side (list order) that holds the organisation loses it; that
// player's id, none when no player holds it.
std::optional<std::uint32_t> DeassignOrganisation(PlayerRoster& players, int side, const Item* organisation);

// The organisation goes to the player at the 1-based position of the side's list, taken
// first from the player who held it. The ids of the players whose organisations changed: the
// former holder (when there was one) and then the new one; none when the position names no
// player.
std::vector<std::uint32_t> AssignOrganisation(PlayerRoster& players, int side, int position, const Item* organisation);

// The 1-based list position of the side's first player holding the organisation; 0 when none
// does.
int HolderPosition(const PlayerRoster& players, int side, const Item* organisation);
