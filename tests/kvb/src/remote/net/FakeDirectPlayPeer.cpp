/*
 * Plays a network session by recording what the owner asks for and handing back what a test feeds
 * in. Host or Connect gives it a local id, and SendTo refuses while that id is 0. Join, Leave and
 * Receive queue their item before they notify, so an owner that pops inside Notify finds it there.
 */
#include "tests/kvb/src/remote/net/FakeDirectPlayPeer.h"

namespace {
constexpr std::uint32_t kFakeHostId = 1;
constexpr std::uint32_t kFakeCallerId = 2;
constexpr char kFakeFailure[] = "the fake session was told to fail";
}  // namespace

bool FakeDirectPlayPeer::SetPlayerName(std::string_view name) {
  playerName = std::string(name);
  return true;
}

bool FakeDirectPlayPeer::Host(std::string_view name) {
  // A failed call returns before any state changes, so localId stays 0 and SendTo goes on
  // refusing.
  if (failHost) {
    lastError = kFakeFailure;
    return false;
  }
  sessionName = std::string(name);
  localId = kFakeHostId;
  isHost = true;
  return true;
}

bool FakeDirectPlayPeer::EnumerateHosts(std::string_view hostName) {
  searchedHost = std::string(hostName);
  return true;
}

bool FakeDirectPlayPeer::Connect() {
  if (failConnect) {
    lastError = kFakeFailure;
    return false;
  }
  localId = kFakeCallerId;
  return true;
}

bool FakeDirectPlayPeer::SendTo(std::uint32_t playerId, std::string_view text) {
  if (localId == 0) return false;
  sent.emplace_back(playerId, std::string(text));
  return true;
}

std::optional<ReceivedMessage> FakeDirectPlayPeer::PopMessage() {
  if (messages_.empty()) return std::nullopt;
  // Moved out first, because pop_front destroys the element.
  ReceivedMessage message = std::move(messages_.front());
  messages_.pop_front();
  return message;
}

std::optional<PeerPlayer> FakeDirectPlayPeer::PopPlayer() {
  if (players_.empty()) return std::nullopt;
  PeerPlayer player = std::move(players_.front());
  players_.pop_front();
  return player;
}

void FakeDirectPlayPeer::Join(std::uint32_t id, std::string name) {
  players_.push_back({id, std::move(name)});
  owner_.Notify(PeerEvent::PlayerJoined);
}

void FakeDirectPlayPeer::Leave(std::uint32_t id, std::string name) {
  // Departures share the queue with arrivals; the event tells the owner which of the two it pops.
  players_.push_back({id, std::move(name)});
  owner_.Notify(PeerEvent::PlayerLeft);
}

void FakeDirectPlayPeer::Receive(std::uint32_t senderId, std::string text) {
  messages_.push_back({senderId, std::move(text)});
  owner_.Notify(PeerEvent::MessageReceived);
}

void FakeDirectPlayPeer::MigrateHost(bool toThisComputer) {
  // Set before notifying, so that IsHost already gives the new answer inside Notify.
  isHost = toThisComputer;
  owner_.Notify(PeerEvent::HostMigrated);
}
