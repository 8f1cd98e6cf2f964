#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "kvb/src/remote/ActionOpcode.h"
#include "kvb/src/remote/MessageOrigin.h"
#include "kvb/src/remote/RemoteContext.h"
#include "kvb/src/remote/ReplayPacing.h"
#include "kvb/src/remote/SenderCheck.h"

// What dispatching one message did.
enum class DispatchStatus {
  Applied,  // decoded, allowed and applied
  Ignored,  // no opcode, or one this computer does not take (chat outside network play)
  Refused,  // does not decode, its sender may not send it, or the game could not take it
};

struct DispatchResult {
  DispatchStatus status = DispatchStatus::Ignored;
  std::string reason;  // why it was refused
  int pause = 0;       // milliseconds before the next replay step
};

// What the player is told of a refused message from another player, with the reason.
std::string RefusedMessageText(std::string_view reason);

// Decodes and applies received messages and log records, one at a time, on the thread that
// owns the game. A message is decoded and its sender checked whole before anything changes:
// a refused message changes nothing. The view shows a refused message from another player,
// once for each sender and opcode until a whole game brings the games together again, so
// that a player who repeats it fills nothing; a refused log record is the caller's to report
// (a replay ends with its read error).
class ActionDispatcher {
public:
  explicit ActionDispatcher(RemoteContext context) : context_(context) {}

  DispatchResult DispatchActionMessage(std::string_view message, const MessageOrigin& origin);
  ReplayPacing& Pacing() { return pacing_; }

private:
  // Whether this computer takes messages of the opcode at all.
  bool Takes(ActionOpcode opcode) const;
  DispatchResult Refuse(ActionOpcode opcode, std::string_view why, const MessageOrigin& origin);

  RemoteContext context_;
  SenderCheck senderCheck_;
  std::set<std::pair<std::uint32_t, ActionOpcode>> toldRefusals_;
  ReplayPacing pacing_;
};
