/*
 * Queues texts and player events under separate locks and notifies the owner after each push. Byte
 * totals per sender drive the flow control: PushMessage returns true while a sender is at its
 * bound, and PopMessage calls the drained handler once that sender falls below it.
 */
#include "kvb/src/remote/net/PeerInbox.h"

#include <utility>

namespace {

// What a waiting text holds of memory: its bytes and its place in the queue, so that a flood
// of tiny texts counts as well.
std::size_t QueuedSize(const ReceivedMessage& message) { return sizeof(ReceivedMessage) + message.text.size(); }

}  // namespace

void PeerInbox::SetBound(std::size_t maxQueuedBytes, DrainedHandler drained) {
  const std::lock_guard lock(messagesMutex_);
  maxQueuedBytes_ = maxQueuedBytes;
  drained_ = std::move(drained);
}

bool PeerInbox::PushMessage(ReceivedMessage message) {
  bool full = false;
  {
    const std::lock_guard lock(messagesMutex_);
    std::size_t& queued = queuedBytes_[message.senderId];
    queued += QueuedSize(message);
    // A bound of 0 means no limit. The text is queued even when this is true.
    full = maxQueuedBytes_ != 0 && queued >= maxQueuedBytes_;
    messages_.push_back(std::move(message));
  }
  // Called after the lock is released, so an owner that pops from inside its Notify does not block
  // on messagesMutex_.
  Notify(PeerEvent::MessageReceived);
  return full;
}

void PeerInbox::PushPlayer(PeerEvent event, PeerPlayer player) {
  {
    const std::lock_guard lock(playersMutex_);
    players_.push_back(std::move(player));
  }
  Notify(event);
}

void PeerInbox::AnnounceHostMigration() { Notify(PeerEvent::HostMigrated); }

std::optional<ReceivedMessage> PeerInbox::PopMessage() {
  std::optional<ReceivedMessage> message;
  bool drained = false;
  {
    const std::lock_guard lock(messagesMutex_);
    if (messages_.empty()) return std::nullopt;
    message = std::move(messages_.front());
    messages_.pop_front();
    const auto queued = queuedBytes_.find(message->senderId);
    // Taken before the subtraction so that only the crossing pop reports: with a bound of 1000,
    // 1100 to 900 does, 900 to 700 does not.
    const bool wasFull = maxQueuedBytes_ != 0 && queued->second >= maxQueuedBytes_;
    queued->second -= QueuedSize(*message);
    drained = wasFull && queued->second < maxQueuedBytes_;
    if (queued->second == 0) queuedBytes_.erase(queued);
  }
  if (drained && drained_) drained_(message->senderId);
  return message;
}

std::optional<PeerPlayer> PeerInbox::PopPlayer() {
  const std::lock_guard lock(playersMutex_);
  if (players_.empty()) return std::nullopt;
  PeerPlayer player = std::move(players_.front());
  players_.pop_front();
  return player;
}

bool PeerInbox::HoldsTextFrom(std::uint32_t senderId) {
  const std::lock_guard lock(messagesMutex_);
  return queuedBytes_.count(senderId) > 0;
}

void PeerInbox::Silence() {
  // Waits out a notification running on another thread before the owner is dropped.
  const std::lock_guard lock(notifyMutex_);
  owner_ = nullptr;
}

void PeerInbox::Notify(PeerEvent event) {
  const std::lock_guard lock(notifyMutex_);
  if (owner_ != nullptr) owner_->Notify(event);
}
