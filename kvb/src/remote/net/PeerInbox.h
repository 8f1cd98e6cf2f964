#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "kvb/src/remote/net/DirectPlayPeer.h"

// What the session's thread hands to its owner: received texts and players who joined or
// left, each queued and then announced by one notification, and host migrations. The owner's
// thread pops the queues. After Silence returns no notification is made.
//
// The inbox counts the bytes of each sender's waiting texts, so that the session can stop
// reading a sender that sends more than the owner takes: once a sender's bytes have reached
// the bound, the drained handler hears (on the owner's thread) when popping brings them below.
class PeerInbox {
public:
  using DrainedHandler = std::function<void(std::uint32_t senderId)>;

  explicit PeerInbox(PeerEventSink& owner) : owner_(&owner) {}

  // Before the first text is queued.
  void SetBound(std::size_t maxQueuedBytes, DrainedHandler drained);

  // Queues the text; answers whether its sender's waiting texts have reached the bound.
  bool PushMessage(ReceivedMessage message);
  // event: PlayerJoined or PlayerLeft.
  void PushPlayer(PeerEvent event, PeerPlayer player);
  void AnnounceHostMigration();

  std::optional<ReceivedMessage> PopMessage();
  std::optional<PeerPlayer> PopPlayer();
  // A text of the sender waits to be popped.
  bool HoldsTextFrom(std::uint32_t senderId);

  void Silence();

private:
  void Notify(PeerEvent event);

  std::mutex messagesMutex_;
  std::deque<ReceivedMessage> messages_;
  std::map<std::uint32_t, std::size_t> queuedBytes_;  // by sender, while any wait
  std::size_t maxQueuedBytes_ = 0;                    // 0: no bound
  DrainedHandler drained_;
  std::mutex playersMutex_;
  std::deque<PeerPlayer> players_;
  // Held while a notification is made, so that Silence waits for one under way.
  std::mutex notifyMutex_;
  PeerEventSink* owner_;
};
