#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kvb/src/remote/DecodedAction.h"
#include "kvb/src/remote/MessageOrigin.h"

class Control;
class PlayerRoster;
struct RemoteSession;

// Whether the message's sender may send it (SenderRuleOf). A player whose side has the turn
// may act, and the host when no player holds that side; so may the player who ended the last
// phase, for the messages its phase advance sends, until a player of the side that now has
// the turn acts.
class SenderCheck {
public:
  // Empty when the sender may send the message; otherwise the reason.
  std::string Refusal(const DecodedAction& action, const MessageOrigin& origin, const RemoteSession& session,
                      const PlayerRoster& players, const Control& game) const;
  // Notes an accepted message: an ended phase, or the first action of the new turn.
  void Accepted(const DecodedAction& action, const MessageOrigin& origin, const PlayerRoster& players,
                const Control& game);

private:
  std::optional<std::uint32_t> phaseEnder_;
};
