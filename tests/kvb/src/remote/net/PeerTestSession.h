#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "kvb/src/remote/net/DirectPlayPeer.h"

// Counts the notifications a session makes and lets a test wait for them.
class RecordingPeerSink : public PeerEventSink {
public:
  void Notify(PeerEvent event) override;
  // Waits until `count` notifications of the kind have come; false after a few seconds.
  bool WaitFor(PeerEvent event, std::size_t count);
  std::size_t Count(PeerEvent event);

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<PeerEvent, std::size_t> counts_;
};

// One session on the loopback address with its sink, as a test drives it.
struct PeerTestSession {
  explicit PeerTestSession(PeerSettings settings, std::string_view name = "player");

  // Hosts a session on a free port.
  static std::unique_ptr<PeerTestSession> Hosting(std::string_view name = "host", PeerSettings settings = {});
  // Searches the host at its port on 127.0.0.1 and joins it; fails the test when it cannot.
  static std::unique_ptr<PeerTestSession> Joining(const PeerTestSession& host, std::string_view name = "caller",
                                                  PeerSettings settings = {});

  // Pops `count` more texts as they arrive; fails the test on time-out.
  std::vector<ReceivedMessage> TakeMessages(std::size_t count);
  // Waits for `count` notifications of the kind in all and pops as many players.
  std::vector<PeerPlayer> TakePlayers(PeerEvent event, std::size_t count);

  RecordingPeerSink sink;
  std::unique_ptr<DirectPlayPeer> peer;
  std::size_t messagesTaken = 0;  // by TakeMessages
};

// Settings for a session of the tests: loopback only, and a free port.
PeerSettings LoopbackSettings(PeerSettings settings = {});
