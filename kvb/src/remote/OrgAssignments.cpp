/*
 * Decides whether an organisation may change hands and moves it between the players of one side.
 * The refusal checks only read the selection; the two changing functions do not call them, so a
 * caller has to ask first. Changes go through SetPlayerAssignments, which is given a player's
 * whole new list.
 */
#include "kvb/src/remote/OrgAssignments.h"

#include <algorithm>

#include "kvb/src/remote/PlayerRoster.h"

std::optional<std::string_view> AssignRefusal(const AssignmentSelection& selection, int localSide) {
  // Tests for null first, so the side checks below get a real organisation.
  if (!selection.HasPlayer() || selection.organisation == nullptr) return assignment_refusal::kNoSelection;
  if (selection.side != localSide) return assignment_refusal::kOtherSide;
  if (!IsOrganisationOfSide(selection.organisation, selection.side)) return assignment_refusal::kAcrossSides;
  return std::nullopt;
}

std::optional<std::string_view> DeassignRefusal(const AssignmentSelection& selection, int localSide) {
  if (selection.organisation == nullptr) return assignment_refusal::kNoSelection;
  if (!IsOrganisationOfSide(selection.organisation, localSide)) return assignment_refusal::kOtherSide;
  return std::nullopt;
}

int HolderPosition(const PlayerRoster& players, int side, const Item* organisation) {
  int position = 0;
  for (const NetworkPlayer& player : players.Players(side)) {
    ++position;
    if (std::ranges::find(player.organisations, organisation) != player.organisations.end()) return position;
  }
  return 0;
}

std::optional<std::uint32_t> DeassignOrganisation(PlayerRoster& players, int side, const Item* organisation) {
  const int position = HolderPosition(players, side, organisation);
  if (position == 0) return std::nullopt;
  const NetworkPlayer& holder = players.Players(side).At(position)->value;
  // The list and the id are copied out first, because holder refers into the roster that
  // SetPlayerAssignments changes.
  std::vector<const Item*> kept = holder.organisations;
  std::erase(kept, organisation);
  const std::uint32_t id = holder.playerId;
  players.SetPlayerAssignments(id, side, kept);
  return id;
}

std::vector<std::uint32_t> AssignOrganisation(PlayerRoster& players, int side, int position, const Item* organisation) {
  // Checked before anything is taken away, so a bad position leaves the former holder's list as it
  // was.
  if (position < 1 || !players.Players(side).At(position)) return {};
  std::vector<std::uint32_t> changed;
  if (const std::optional<std::uint32_t> former = DeassignOrganisation(players, side, organisation)) {
    changed.push_back(*former);
  }
  // Fetched after the removal: if this player was the holder, the list no longer has the
  // organisation and push_back makes no duplicate.
  const NetworkPlayer& player = players.Players(side).At(position)->value;
  std::vector<const Item*> held = player.organisations;
  held.push_back(organisation);
  players.SetPlayerAssignments(player.playerId, side, held);
  // A player who already held it is reported once, not as both former and new holder.
  if (changed.empty() || changed.front() != player.playerId) changed.push_back(player.playerId);
  return changed;
}
