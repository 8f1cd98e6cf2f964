/*
 * Takes one received message through decoding, the sender check and its effect on the game, and
 * stops at the first step that fails. The opcode letter is looked at before anything else, so a
 * message this computer does not take is ignored without being decoded. Failures in the later
 * steps go through Refuse, which words the reason and decides whether the player is told. The
 * sender check also hears of accepted messages, because what it allows next can depend on them.
 */
#include "kvb/src/remote/ActionDispatcher.h"

#include <optional>
#include <variant>

#include "kvb/src/remote/ActionDecoder.h"
#include "kvb/src/remote/ActionOpcode.h"
#include "kvb/src/remote/RemoteSession.h"
#include "kvb/src/remote/RemoteView.h"

std::string RefusedMessageText(std::string_view reason) {
  std::string text = "A message from another player was refused: ";
  text += reason;
  text += ". Choose \"Resync with Remote\" to bring the games together again.";
  return text;
}

bool ActionDispatcher::Takes(ActionOpcode opcode) const {
  if (opcode == ActionOpcode::Chat) return context_.session.IsNetworkMode();
  if (opcode == ActionOpcode::JoinRequest) return context_.session.IsHost();
  return true;
}

DispatchResult ActionDispatcher::Refuse(ActionOpcode opcode, std::string_view why, const MessageOrigin& origin) {
  std::string reason = "opcode '";
  reason += char(opcode);
  reason += "': ";
  reason += why;
  // The insertion succeeds only the first time a sender and opcode meet, and log records never
  // reach it. Three refused 'x' messages from one player show one notice; a refused 'f' from the
  // same player shows another.
  if (!origin.fromLog && toldRefusals_.emplace(origin.playerId, opcode).second) {
    context_.view.ShowRefusedMessage(RefusedMessageText(reason));
  }
  return {DispatchStatus::Refused, std::move(reason), 0};
}

DispatchResult ActionDispatcher::DispatchActionMessage(std::string_view message, const MessageOrigin& origin) {
  const std::optional<ActionOpcode> opcode = message.empty() ? std::nullopt : OpcodeOf(message.front());
  // The empty result has the status Ignored, with no reason and no pause.
  if (!opcode || !Takes(*opcode)) return {};
  const DecodeResult decoded = DecodeAction(message, context_.game);
  if (!decoded.action) return Refuse(*opcode, decoded.error, origin);
  const DecodedAction& action = *decoded.action;
  const std::string refusal = senderCheck_.Refusal(action, origin, context_.session, context_.players, context_.game);
  if (!refusal.empty()) return Refuse(*opcode, refusal, origin);
  // The end of a phase counts as taken before it runs: the sender's next messages are the new
  // phase's results, which the sender may send although the turn has moved on.
  const bool endsPhase = *opcode == ActionOpcode::EndPhase;
  if (endsPhase) senderCheck_.Accepted(action, origin, context_.players, context_.game);
  RemoteContext context = context_;
  // The origin belongs to this message alone, so it goes into a copy and context_ stays as it was
  // constructed.
  context.origin = origin;
  const ActionResult applied = std::visit([&](const auto& each) { return each.Apply(context); }, action);
  if (!applied.error.empty()) return Refuse(*opcode, applied.error, origin);
  if (!endsPhase) senderCheck_.Accepted(action, origin, context_.players, context_.game);
  if (*opcode == ActionOpcode::GameState) toldRefusals_.clear();
  const int pause = context_.session.replaying ? pacing_.PauseAfter(*opcode, applied.labelShown) : 0;
  return {DispatchStatus::Applied, {}, pause};
}
