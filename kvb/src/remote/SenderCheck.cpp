/*
 * Decides whether the sender of a decoded message was entitled to send it, by the rule of its
 * opcode, the player lists and whose turn it is. Refusal answers an empty string for a permitted
 * message and otherwise the reason. Accepted maintains the one piece of state between messages,
 * the player who last ended a phase, which later Refusal calls count as having the turn.
 */
#include "kvb/src/remote/SenderCheck.h"

#include <string_view>

#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/ActionOpcode.h"
#include "kvb/src/remote/DecodedActionOpcode.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"

namespace {

// The player id a join request or a ready message names as its own.
std::uint32_t ClaimedPlayerId(const DecodedAction& action) {
  // Any type other than these two makes std::get throw, so a further message type under the
  // ClaimsOwnId rule needs its own branch here.
  if (const auto* join = std::get_if<JoinRequestAction>(&action)) return join->playerId;
  return std::get<PlayerReadyAction>(action).playerId;
}

// The side whose organisations an assignment message hands out.
int AssignedSide(const DecodedAction& action) { return std::get<OrgAssignmentsAction>(action).side; }

// Messages under these rules are the ones that can end the phase ender's claim to the turn in
// Accepted.
bool IsTurnBound(SenderRule rule) {
  return rule == SenderRule::Turn || rule == SenderRule::HostOrTurn || rule == SenderRule::SideCommanderWithTurn;
}

}  // namespace

std::string SenderCheck::Refusal(const DecodedAction& action, const MessageOrigin& origin, const RemoteSession& session,
                                 const PlayerRoster& players, const Control& game) const {
  // Messages from a log pass without any sender rule.
  if (origin.fromLog) return {};
  const SenderRule rule = SenderRuleOf(OpcodeOfAction(action));
  const std::uint32_t sender = origin.playerId;
  const bool isHost = sender == session.hostPlayerId;
  // A join request comes from a player the session does not hold yet: it joins by it.
  if (rule == SenderRule::ClaimsOwnId && ClaimedPlayerId(action) != sender) {
    return std::string(sender_refusal::kClaimedId);
  }
  const std::optional<int> side = players.SideOf(sender);
  if (!side && !isHost && !std::holds_alternative<JoinRequestAction>(action)) {
    return std::string(sender_refusal::kNotAPlayer);
  }
  // The host plays a side that no player holds, as it does once the side's last player left.
  const bool hostPlaysTheTurn = isHost && players.Players(game.turnState.side).IsEmpty();
  // The phase ender keeps the turn here even when the turn's side is no longer its own, so its
  // further turn messages still pass.
  const bool hasTurn =
      (side && *side == game.turnState.side) || (phaseEnder_ && *phaseEnder_ == sender) || hostPlaysTheTurn;
  switch (rule) {
    case SenderRule::Anyone:
    case SenderRule::ClaimsOwnId: return {};
    case SenderRule::Host: return isHost ? std::string() : std::string(sender_refusal::kNotTheHost);
    // The Commander meant is that of the side named in the message, whichever side the sender is
    // on.
    case SenderRule::HostOrSideCommander:
      return isHost || players.IsCommanderOf(AssignedSide(action), sender)
                 ? std::string()
                 : std::string(sender_refusal::kNotTheCommander);
    case SenderRule::HostOrTurn: return isHost || hasTurn ? std::string() : std::string(sender_refusal::kNotTheirTurn);
    case SenderRule::Turn: return hasTurn ? std::string() : std::string(sender_refusal::kNotTheirTurn);
    // The phase ender's claim does not count here: only the host or the current Commander of the
    // turn's side passes.
    case SenderRule::SideCommanderWithTurn:
      return isHost || players.IsCommanderOf(game.turnState.side, sender)
                 ? std::string()
                 : std::string(sender_refusal::kNotTheTurnsCommander);
  }
  return {};
}

void SenderCheck::Accepted(const DecodedAction& action, const MessageOrigin& origin, const PlayerRoster& players,
                           const Control& game) {
  if (origin.fromLog) return;
  const ActionOpcode opcode = OpcodeOfAction(action);
  if (opcode == ActionOpcode::EndPhase) {
    phaseEnder_ = origin.playerId;
    return;
  }
  const std::optional<int> side = players.SideOf(origin.playerId);
  // The phase ender's own messages leave its claim standing; it ends when another player of the
  // side with the turn has a turn-bound message accepted. An empty phaseEnder_ compares unequal to
  // any id, and the reset then changes nothing.
  const bool newTurnActs = side && *side == game.turnState.side && origin.playerId != phaseEnder_;
  if (IsTurnBound(SenderRuleOf(opcode)) && newTurnActs) phaseEnder_.reset();
}
