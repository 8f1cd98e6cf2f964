#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvb/src/remote/net/DirectPlayPeer.h"

// A network session for window tests: no network and no thread. It keeps what the window
// sends, and a test makes other players arrive, speak, leave and take over the host; each of
// these queues its item and notifies the owner at once, on the test's thread.
class FakeDirectPlayPeer : public DirectPlayPeer {
public:
  explicit FakeDirectPlayPeer(PeerEventSink& owner) : owner_(owner) {}

  bool Initialize() override { return !failHost; }
  bool SetPlayerName(std::string_view name) override;
  bool Host(std::string_view sessionName) override;
  bool EnumerateHosts(std::string_view hostName) override;
  bool Connect() override;
  bool SendTo(std::uint32_t playerId, std::string_view text) override;
  std::optional<ReceivedMessage> PopMessage() override;
  std::optional<PeerPlayer> PopPlayer() override;
  std::uint32_t LocalPlayerId() const override { return localId; }
  bool IsHost() const override { return isHost; }
  std::uint16_t BoundPort() const override { return 0; }
  std::string LastError() const override { return lastError; }

  // What the other players do.
  void Join(std::uint32_t id, std::string name);
  void Leave(std::uint32_t id, std::string name);
  void Receive(std::uint32_t senderId, std::string text);
  void MigrateHost(bool toThisComputer);

  // Set before the calls to make them fail with this error.
  bool failHost = false;
  bool failConnect = false;
  std::string lastError;

  std::string playerName;
  std::string sessionName;
  std::string searchedHost;
  std::uint32_t localId = 0;
  bool isHost = false;
  // Every text sent, with the player it was addressed to (0: everyone).
  std::vector<std::pair<std::uint32_t, std::string>> sent;

private:
  PeerEventSink& owner_;
  std::deque<ReceivedMessage> messages_;
  std::deque<PeerPlayer> players_;
};
