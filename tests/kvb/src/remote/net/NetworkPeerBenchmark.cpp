// The network session on the loopback address: how long a move's text takes from one session
// to the other, and how long the corps battle's whole game state takes to send and to apply
// on a second game.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <optional>

#include <benchmark/benchmark.h>

#include "common/addons/CharString.h"
#include "kvb/src/Ai/control/Control.h"
#include "kvb/src/remote/ActionDispatcher.h"
#include "kvb/src/remote/ActionPoster.h"
#include "kvb/src/remote/ActionSender.h"
#include "kvb/src/remote/MessageOrigin.h"
#include "kvb/src/remote/PlayerRoster.h"
#include "kvb/src/remote/RemoteSession.h"
#include "kvb/src/remote/net/DirectPlayPeer.h"
#include "tests/kvb/src/remote/RecordingRemoteView.h"
#include "tests/support/DemoGame.h"
#include "tests/support/TitleScope.h"

namespace {

// Counts arrivals; the benchmark waits for the count it expects.
class ArrivalSink : public PeerEventSink {
public:
  void Notify(PeerEvent event) override {
    if (event != PeerEvent::MessageReceived) return;
    {
      const std::lock_guard lock(mutex_);
      ++arrived_;
    }
    changed_.notify_one();
  }
  bool WaitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return arrived_ >= count; });
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t arrived_ = 0;
};

// A host and one caller on the loopback address.
struct SessionPair {
  SessionPair() {
    PeerSettings settings;
    settings.bindAddress = "127.0.0.1";
    settings.port = 0;
    host = CreateNetworkPeer(hostSink, settings);
    host->Initialize();
    host->Host("Benchmark");
    settings.port = host->BoundPort();
    caller = CreateNetworkPeer(callerSink, settings);
    caller->Initialize();
    joined = caller->EnumerateHosts("127.0.0.1") && caller->Connect();
    // As the game enters a caller that asks to join: the host keeps it however long the run.
    if (joined) host->EnteredGame(caller->LocalPlayerId());
  }

  ArrivalSink hostSink;
  ArrivalSink callerSink;
  std::unique_ptr<DirectPlayPeer> host;
  std::unique_ptr<DirectPlayPeer> caller;
  bool joined = false;
};

void BM_MoveTextArrives(benchmark::State& state) {
  SessionPair pair;
  if (!pair.joined) return state.SkipWithError("the caller could not join");
  // A move as the game sends it is about this long.
  const std::string move = "x" + std::string(99, '7');
  std::size_t sent = 0;
  for (auto _ : state) {
    pair.host->SendTo(0, move);
    if (!pair.callerSink.WaitFor(++sent)) return state.SkipWithError("the text did not arrive");
    benchmark::DoNotOptimize(pair.caller->PopMessage());
  }
}
BENCHMARK(BM_MoveTextArrives)->Unit(benchmark::kMicrosecond);

void BM_CorpsBattleStateSentAndApplied(benchmark::State& state) {
  const TitleScope title;
  std::unique_ptr<Control> sender = OpenDemoGame(FWN_GAME_HOME, "Callowmere.scn");
  if (!sender) return state.SkipWithError("the corps battle did not open");
  std::ostringstream battle;
  sender->WriteBattle(battle);
  Control receiver;
  std::istringstream copy(battle.str());
  CharString errorText;
  if (!receiver.ReadBattle(copy, errorText, true)) return state.SkipWithError("the copy did not open");

  SessionPair pair;
  if (!pair.joined) return state.SkipWithError("the caller could not join");
  RemoteSession senderSession;
  senderSession.mode = ModemMode::NetworkHost;
  ActionSender actionSender(senderSession);
  actionSender.SetTransport(pair.host.get());
  ActionPoster poster(*sender, senderSession, actionSender);

  RemoteSession receiverSession;
  receiverSession.mode = ModemMode::NetworkCaller;
  PlayerRoster players;
  RecordingRemoteView view;
  ActionSender receiverSender(receiverSession);
  ActionDispatcher dispatcher({receiver, receiverSession, players, view, receiverSender});

  std::size_t arrived = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    poster.SendGameState();
    if (!pair.callerSink.WaitFor(++arrived)) return state.SkipWithError("the game state did not arrive");
    std::optional<ReceivedMessage> message = pair.caller->PopMessage();
    bytes += message->text.size();
    const DispatchResult result = dispatcher.DispatchActionMessage(message->text, MessageOrigin::Log());
    if (result.status != DispatchStatus::Applied) return state.SkipWithError("the game state was not applied");
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CorpsBattleStateSentAndApplied)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
