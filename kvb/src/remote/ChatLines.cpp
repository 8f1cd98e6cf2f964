/*
 * Builds chat lines, keeps the chat history within its limit and sends a finished line to everyone
 * or to the local side's other players.
 */
#include "kvb/src/remote/ChatLines.h"

#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/PlayerActions.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"

namespace {

constexpr std::string_view kHistoryLineBreak = "\r\n";

}  // namespace

std::string ComposeChatLine(std::string_view name, std::string_view text, bool sideOnly) {
  std::string line;
  if (sideOnly) {
    line = "(" + std::string(name) + "): ";
  } else {
    line = std::string(name) + ": ";
  }
  line += text.substr(0, player_field::kMaxChatTextLength);
  return line;
}

std::string AppendToChatHistory(std::string_view history, std::string_view line) {
  std::string joined(history);
  if (!joined.empty()) joined += kHistoryLineBreak;
  joined += line;
  // The oldest characters go first: 1000 of history, the break and a line of 40 make 1042, so the
  // first 19 are erased.
  if (joined.size() > kMaxChatHistoryLength) joined.erase(0, joined.size() - kMaxChatHistoryLength);
  return joined;
}

bool SendChatLine(ActionSender& sender, const PlayerRoster& players, const RemoteSession& session, bool sideOnly,
                  std::string_view line) {
  const std::string message = ChatAction::Encode(sideOnly, session.sameSide, line);
  if (!sideOnly) return sender.SendActionMessage(message);
  bool sent = true;
  for (const NetworkPlayer& player : players.Players(session.localSide)) {
    // The send stands left of &&, so one failure neither stops the sends to the remaining players
    // nor gets lost.
    if (player.playerId != session.localPlayerId) sent = sender.SendActionMessageTo(message, player.playerId) && sent;
  }
  return sent;
}
