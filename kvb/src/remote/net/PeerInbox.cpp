#include "kvb/src/remote/net/PeerInbox.h"

#include <utility>

void PeerInbox::PushMessage(ReceivedMessage message) {
  {
    const std::lock_guard lock(messagesMutex_);
    messages_.push_back(std::move(message));
  }
  Notify(PeerEvent::MessageReceived);
}

void PeerInbox::PushPlayer(PeerEvent event, PeerPlayer player) {
  {
    const std::lock_guard lock(playersMutex_);
    players_.push_back(std::move(player));
  }
  Notify(event);
}

void PeerInbox::AnnounceHostMigration() { Notify(PeerEvent::HostMigrated); }

namespace {

template <typename Item>
std::optional<Item> PopOldest(std::mutex& mutex, std::deque<Item>& queue) {
  const std::lock_guard lock(mutex);
  if (queue.empty()) return std::nullopt;
  Item item = std::move(queue.front());
  queue.pop_front();
  return item;
}

}  // namespace

std::optional<ReceivedMessage> PeerInbox::PopMessage() { return PopOldest(messagesMutex_, messages_); }

std::optional<PeerPlayer> PeerInbox::PopPlayer() { return PopOldest(playersMutex_, players_); }

void PeerInbox::Silence() {
  const std::lock_guard lock(notifyMutex_);
  owner_ = nullptr;
}

void PeerInbox::Notify(PeerEvent event) {
  const std::lock_guard lock(notifyMutex_);
  if (owner_ != nullptr) owner_->Notify(event);
}
