/*
 * Runs a real peer on the loopback address and lets a test follow its events. The sink counts
 * notifications by kind under its mutex; the helpers wait for a count and then pop the players or
 * texts from the peer. Counts never go down, so a wait names a total, not a number of new events.
 */
#include "tests/kvb/src/remote/net/PeerTestSession.h"

#include <chrono>

#include <gtest/gtest.h>

namespace {
// Long enough for a loaded machine; a test that waits this long has failed.
constexpr std::chrono::seconds kWaitLimit{10};
}  // namespace

void RecordingPeerSink::Notify(PeerEvent event) {
  {
    const std::lock_guard lock(mutex_);
    ++counts_[event];
  }
  changed_.notify_all();
}

bool RecordingPeerSink::WaitFor(PeerEvent event, std::size_t count) {
  std::unique_lock lock(mutex_);
  // A total already reached before the call returns at once, without sleeping.
  return changed_.wait_for(lock, kWaitLimit, [&] { return counts_[event] >= count; });
}

std::size_t RecordingPeerSink::Count(PeerEvent event) {
  const std::lock_guard lock(mutex_);
  return counts_[event];
}

PeerSettings LoopbackSettings(PeerSettings settings) {
  settings.bindAddress = "127.0.0.1";
  return settings;
}

// sink is declared before peer, so it exists when peer is created with it and is destroyed after
// it.
PeerTestSession::PeerTestSession(PeerSettings settings, std::string_view name)
    : peer(CreateNetworkPeer(sink, LoopbackSettings(std::move(settings)))) {
  EXPECT_TRUE(peer->Initialize()) << peer->LastError();
  peer->SetPlayerName(name);
}

std::unique_ptr<PeerTestSession> PeerTestSession::Hosting(std::string_view name, PeerSettings settings) {
  settings.port = 0;
  auto host = std::make_unique<PeerTestSession>(std::move(settings), name);
  EXPECT_TRUE(host->peer->Host("Test session")) << host->peer->LastError();
  return host;
}

std::unique_ptr<PeerTestSession> PeerTestSession::Joining(const PeerTestSession& host, std::string_view name,
                                                          PeerSettings settings) {
  settings.port = host.peer->BoundPort();
  auto caller = std::make_unique<PeerTestSession>(std::move(settings), name);
  EXPECT_TRUE(caller->peer->EnumerateHosts("127.0.0.1")) << caller->peer->LastError();
  EXPECT_TRUE(caller->peer->Connect()) << caller->peer->LastError();
  return caller;
}

std::vector<ReceivedMessage> PeerTestSession::TakeMessages(std::size_t count) {
  // Popped as they come, as the window does: the session reads no more of a sender whose
  // texts wait unpopped past its bound.
  std::vector<ReceivedMessage> messages;
  const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
  while (messages.size() < count && std::chrono::steady_clock::now() < deadline) {
    if (std::optional<ReceivedMessage> message = peer->PopMessage()) {
      messages.push_back(std::move(*message));
      ++messagesTaken;
    } else {
      // With 3 texts taken so far this sleeps until the fourth notification has come.
      sink.WaitFor(PeerEvent::MessageReceived, messagesTaken + 1);
    }
  }
  EXPECT_EQ(messages.size(), count) << "texts did not arrive";
  return messages;
}

// Pops the players of earlier events too: with two joins not yet popped, waiting for one leaving
// gives three players, the one who left last.
std::vector<PeerPlayer> PeerTestSession::TakePlayers(PeerEvent event, std::size_t count) {
  EXPECT_TRUE(sink.WaitFor(event, count)) << "players did not come or go";
  std::vector<PeerPlayer> players;
  while (std::optional<PeerPlayer> player = peer->PopPlayer()) players.push_back(std::move(*player));
  return players;
}
