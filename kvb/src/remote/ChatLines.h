#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class ActionSender;
class PlayerRoster;
struct RemoteSession;

// The chat window keeps this many of the last characters of its history.
inline constexpr std::size_t kMaxChatHistoryLength = 1023;

// The line a player sends: "name: text", or "(name): text" for the own side only.
std::string ComposeChatLine(std::string_view name, std::string_view text, bool sideOnly);

// The history with the line added on a line of its own, cut to its last
// kMaxChatHistoryLength characters.
std::string AppendToChatHistory(std::string_view history, std::string_view line);

// Sends the line ('c') to every other player, or with sideOnly only to the other players of
// the local side, so that the other side's computers never receive it. False when a send
// failed (the sender keeps the reason).
bool SendChatLine(ActionSender& sender, const PlayerRoster& players, const RemoteSession& session, bool sideOnly,
                  std::string_view line);
