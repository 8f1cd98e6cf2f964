#pragma once

#include <deque>
#include <mutex>
#include <optional>

#include "kvb/src/remote/net/DirectPlayPeer.h"

// What the session's thread hands to its owner: received texts and players who joined or
// left, each queued and then announced by one notification, and host migrations. The owner's
// thread pops the queues. After Silence returns no notification is made.
class PeerInbox {
public:
  explicit PeerInbox(PeerEventSink& owner) : owner_(&owner) {}

  void PushMessage(ReceivedMessage message);
  // event: PlayerJoined or PlayerLeft.
  void PushPlayer(PeerEvent event, PeerPlayer player);
  void AnnounceHostMigration();

  std::optional<ReceivedMessage> PopMessage();
  std::optional<PeerPlayer> PopPlayer();

  void Silence();

private:
  void Notify(PeerEvent event);

  std::mutex messagesMutex_;
  std::deque<ReceivedMessage> messages_;
  std::mutex playersMutex_;
  std::deque<PeerPlayer> players_;
  // Held while a notification is made, so that Silence waits for one under way.
  std::mutex notifyMutex_;
  PeerEventSink* owner_;
};
