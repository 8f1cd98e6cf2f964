#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

struct RemoteSession;

// Why a message could not be sent (ActionSender::PendingError).
namespace send_error {
inline constexpr std::string_view kNoTransport = "no network session is open";
inline constexpr std::string_view kTransportFailed = "the network session could not deliver the message";
inline constexpr std::string_view kNoLog = "no action log is open";
inline constexpr std::string_view kHoldsRecordEnd = "the message holds \"|\", which would end its log record";
inline constexpr std::string_view kLogWriteFailed = "the action log could not be written";
}  // namespace send_error

// The network session's side of sending: delivers a message to one player, or to every other
// player for id 0. The transport implements it.
class ActionTransport {
public:
  virtual ~ActionTransport() = default;
  virtual bool SendTo(std::uint32_t playerId, std::string_view message) = 0;
  // The player asked to join the game and was entered. A session that drops callers who never
  // ask keeps this one.
  virtual void EnteredGame(std::uint32_t /*playerId*/) {}
};

// Sends a game-action message by the carrier the mode gives at the moment of sending: in
// network play through the transport, otherwise as a record of the open action log. A
// message that cannot be sent is reported (PendingError), never dropped silently: the first
// failure stays until the caller takes it, so that a later message sent well does not hide it.
class ActionSender {
public:
  explicit ActionSender(const RemoteSession& session) : session_(session) {}

  // The log records go to; none closes it (the caller owns the stream).
  void SetLog(std::ostream* log) { log_ = log; }
  void SetTransport(ActionTransport* transport) { transport_ = transport; }

  // To every other player, or to the log.
  bool SendActionMessage(std::string_view message);
  // To one player (0: every other player) in network play.
  bool SendActionMessageTo(std::string_view message, std::uint32_t playerId);
  // Tells the network session that the player was entered into the game.
  void PlayerEnteredGame(std::uint32_t playerId);
  // Why the first send that failed since the error was last taken failed; empty when none did.
  const std::string& PendingError() const { return pendingError_; }
  // The pending error, which is then cleared.
  std::string TakeError() { return std::exchange(pendingError_, {}); }

private:
  const RemoteSession& session_;
  std::ostream* log_ = nullptr;
  ActionTransport* transport_ = nullptr;
  // Notes the failure unless an earlier one is still pending; returns false.
  bool Fail(std::string_view why);

  std::string pendingError_;
};
