#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/net/SessionIdentity.h"

// What a network session reports to its owner. The session calls Notify on its own thread,
// once per queued item; the owner hands the call to its user-interface thread (the window
// queues an event) and pops the matching item there.
enum class PeerEvent {
  MessageReceived,  // one message waits in the message queue
  PlayerJoined,     // one player waits in the player queue
  HostMigrated,     // the session has a new host; IsHost tells whether it is this computer
  PlayerLeft,       // one player waits in the player queue
};

class PeerEventSink {
public:
  virtual ~PeerEventSink() = default;
  virtual void Notify(PeerEvent event) = 0;
};

// A text received from another player, stamped with the id of the connection it came by.
struct ReceivedMessage {
  std::uint32_t senderId = 0;
  std::string text;
};

// A player who joined or left.
struct PeerPlayer {
  std::uint32_t id = 0;
  std::string name;
};

// How a session is set up. The password is never sent, shown or logged: with one, every
// connection of the session runs over TLS with a key derived from it, and a computer
// without it can neither join, read nor send.
struct PeerSettings {
  std::uint16_t port = 47650;                   // the port a host listens on
  std::string password;                         // empty: no password, plain TCP
  std::size_t maxPlayers = kMaxSessionPlayers;  // the host admits no more
  // A larger frame drops its sender. The longest text the game sends is a whole battle, about
  // 30 KB for the largest demo battle; the cap leaves room for battles eight times its size.
  std::size_t maxFrameBytes = 256u * 1024u;
  // The bytes of one player's texts that may wait for the owner to pop them. Past it the
  // player's link is not read until the owner has taken some; a player still past it after
  // the frame time-out is dropped.
  std::size_t maxQueuedBytes = 1024u * 1024u;
  unsigned connectTimeoutMs = 5000;  // search and join give up after this
  unsigned frameTimeoutMs = 30000;   // a peer stalled this long inside a frame is dropped
  // A connection that has not said what it wants after this is closed.
  unsigned firstFrameTimeoutMs = 5000;
  // The host drops a caller it admitted that has not entered the game (EnteredGame) after
  // this, unless a text of the caller still waits to be popped.
  unsigned enterGameTimeoutMs = 20000;
  std::string bindAddress;  // where this computer listens; empty: everywhere
};

// One network session of this game: a host creates it, callers find it by host name or
// address and join it, and every text one computer sends reaches the others in the order it
// was sent, never back to its sender. Sends and receives run on the session's own thread and
// never block the caller; the owner is notified through its sink and pops what arrived.
// Destroying the session closes it; once destruction has begun no notification is made.
class DirectPlayPeer : public ActionTransport {
public:
  ~DirectPlayPeer() override = default;

  // Starts the session's thread and networking. False on failure (LastError says why).
  virtual bool Initialize() = 0;
  // The name the other players see for this computer.
  virtual bool SetPlayerName(std::string_view name) = 0;
  // Creates the session as its host, listening on the settings' port.
  virtual bool Host(std::string_view sessionName) = 0;
  // Looks for sessions of this game at a host name or dotted address as the player typed it.
  virtual bool EnumerateHosts(std::string_view hostName) = 0;
  // Joins the session found last; the local player id is known when it returns true.
  virtual bool Connect() = 0;
  // Queues a text for one player, or for every other player with id 0. False when the
  // session is not live, the player is unknown or the text does not fit in a frame.
  bool SendTo(std::uint32_t playerId, std::string_view text) override = 0;
  // EnteredGame (of ActionTransport): the owner entered the player into the game when it asked
  // to join. The host keeps a caller it admitted past the time limit for entering only then.

  virtual std::optional<ReceivedMessage> PopMessage() = 0;
  virtual std::optional<PeerPlayer> PopPlayer() = 0;

  virtual std::uint32_t LocalPlayerId() const = 0;
  virtual bool IsHost() const = 0;
  // The session host's player id (this computer's when IsHost); known once Host or Connect
  // returned true, and changed by a host migration before HostMigrated is notified.
  virtual std::uint32_t HostPlayerId() const = 0;
  // The port this computer listens on once it hosts or has joined (0 before).
  virtual std::uint16_t BoundPort() const = 0;
  // Why the last operation failed; never holds the password.
  virtual std::string LastError() const = 0;
  // The same reason without the operation that failed, as the player is shown it.
  virtual std::string LastReason() const = 0;
};

// The session over TCP (and TLS with a password) on this computer's network.
std::unique_ptr<DirectPlayPeer> CreateNetworkPeer(PeerEventSink& owner, PeerSettings settings);
