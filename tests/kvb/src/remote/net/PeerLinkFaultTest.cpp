// A computer that breaks the frame rules, or that stops reading, is dropped, and only that one.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kvb/src/remote/net/PeerErrorTexts.h"
#include "kvb/src/remote/net/SessionFrame.h"
#include "kvb/src/remote/net/SessionIdentity.h"
#include "tests/kvb/src/remote/net/PeerTestSession.h"
#include "tests/kvb/src/remote/net/RawCaller.h"

namespace {

constexpr std::size_t kFrameCap = 1024;

std::string LengthOnly(std::uint32_t length) {
  std::string prefix = EncodeFrame(FrameKind::Text, "");
  prefix.resize(kFrameLengthBytes);
  for (int i = 3; i >= 0; --i, length >>= 8) prefix[static_cast<std::size_t>(i)] = static_cast<char>(length & 0xFF);
  return prefix;
}

struct BadStream {
  const char* name;
  std::string bytes;
};

class BadFrames : public testing::TestWithParam<BadStream> {};

TEST_P(BadFrames, DropTheirSenderAloneAfterItJoined) {
  PeerSettings settings;
  settings.maxFrameBytes = kFrameCap;
  settings.frameTimeoutMs = 300;
  const auto host = PeerTestSession::Hosting("host", settings);
  const auto good = PeerTestSession::Joining(*host, "good");
  ASSERT_TRUE(host->sink.WaitFor(PeerEvent::PlayerJoined, 1));

  RawCaller raw(host->peer->BoundPort());
  raw.Join();
  ASSERT_TRUE(host->sink.WaitFor(PeerEvent::PlayerJoined, 2));
  raw.Write(GetParam().bytes);
  ASSERT_TRUE(host->sink.WaitFor(PeerEvent::PlayerLeft, 1));
  const std::vector<PeerPlayer> players = host->TakePlayers(PeerEvent::PlayerLeft, 1);
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[2].name, "raw");

  ASSERT_TRUE(good->peer->SendTo(0, "still here"));
  EXPECT_EQ(host->TakeMessages(1).at(0).text, "still here");
  EXPECT_EQ(host->sink.Count(PeerEvent::PlayerLeft), 1u);
  EXPECT_EQ(host->sink.Count(PeerEvent::MessageReceived), 1u) << "nothing of the bad stream was delivered";
}

INSTANTIATE_TEST_SUITE_P(NetworkPeer, BadFrames,
                         testing::Values(BadStream{"AboveTheCap", LengthOnly(kFrameCap + 1) + std::string(64, 'x')},
                                         BadStream{"EmptyFrame", LengthOnly(0)},
                                         BadStream{"UnknownKind", EncodeFrame(static_cast<FrameKind>('Z'), "abc")},
                                         BadStream{"TextWithNul", EncodeFrame(FrameKind::Text, std::string("a\0b", 3))},
                                         BadStream{"SecondJoin", EncodeFrame(FrameKind::Join, "")},
                                         BadStream{"StalledInsideAFrame", LengthOnly(100) + "Tpartial"}),
                         [](const testing::TestParamInfo<BadStream>& info) { return std::string(info.param.name); });

TEST(NetworkPeer, AConnectionThatNeverIntroducesItselfIsDroppedWithoutANotice) {
  PeerSettings settings;
  settings.firstFrameTimeoutMs = 300;
  const auto host = PeerTestSession::Hosting("host", settings);
  RawCaller silent(host->peer->BoundPort());
  RawCaller garbage(host->peer->BoundPort());
  garbage.Write(std::string(64, '\xff'));
  // The host still admits callers, and saw no player in either connection.
  const auto caller = PeerTestSession::Joining(*host);
  ASSERT_TRUE(caller->peer->SendTo(0, "hello"));
  EXPECT_EQ(host->TakeMessages(1).at(0).text, "hello");
  EXPECT_EQ(host->sink.Count(PeerEvent::PlayerJoined), 1u);
  EXPECT_EQ(host->sink.Count(PeerEvent::PlayerLeft), 0u);
}

TEST(NetworkPeer, AFirstFrameAboveTheSmallCapIsRefusedBeforeItIsRead) {
  PeerSettings settings;
  settings.frameTimeoutMs = 60000;
  const auto host = PeerTestSession::Hosting("host", settings);
  RawCaller raw(host->peer->BoundPort());
  raw.Write(LengthOnly(kMaxFirstFrameBytes + 1) + "J");
  EXPECT_EQ(raw.ReadUntilClosed(), std::string()) << "closed at once, without an answer";
  EXPECT_EQ(host->sink.Count(PeerEvent::PlayerJoined), 0u);
}

// A joined player that never reads what it is sent.
struct StalledReader {
  const char* name;
  std::size_t maxFrameBytes;
  unsigned frameTimeoutMs;
  std::size_t textBytes;
  int texts;
};

class StalledReaders : public testing::TestWithParam<StalledReader> {};

TEST_P(StalledReaders, LeaveAndTheOthersGoOn) {
  const StalledReader& reader = GetParam();
  PeerSettings settings;
  settings.maxFrameBytes = reader.maxFrameBytes;
  settings.frameTimeoutMs = reader.frameTimeoutMs;
  const auto host = PeerTestSession::Hosting("host", settings);
  const auto good = PeerTestSession::Joining(*host, "good");
  // The system holds little for it, so that the host's queue fills soon.
  RawCaller raw(host->peer->BoundPort(), 4096);
  raw.Join();
  std::uint32_t rawId = 0;
  for (const PeerPlayer& player : host->TakePlayers(PeerEvent::PlayerJoined, 2))
    if (player.name == "raw") rawId = player.id;
  ASSERT_NE(rawId, 0u);

  const std::string text(reader.textBytes, 's');
  for (int i = 0; i < reader.texts && host->peer->SendTo(rawId, text); ++i) {
  }
  const std::vector<PeerPlayer> left = host->TakePlayers(PeerEvent::PlayerLeft, 1);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].id, rawId);
  ASSERT_TRUE(host->peer->SendTo(0, "after"));
  EXPECT_EQ(good->TakeMessages(1).at(0).text, "after");
}

INSTANTIATE_TEST_SUITE_P(
    NetworkPeer, StalledReaders,
    // Less than the queue's bound, but more than the system holds: the write time-out drops it.
    testing::Values(StalledReader{"NoFrameTakenInTime", 16u * 1024u * 1024u, 300, 1024u * 1024u, 20},
                    // A long time-out: the queue's bound drops it.
                    StalledReader{"QueueAboveItsBound", 64u * 1024u, 60000, 60u * 1024u, 300}),
    [](const testing::TestParamInfo<StalledReader>& info) { return std::string(info.param.name); });

// A player that sends faster than the owner takes its texts (the window is busy, or the
// player floods): its link is read no further once its waiting texts reach the bound, and it
// is dropped when they still have not been taken after the frame time-out.
TEST(NetworkPeer, AFloodIsReadNoFurtherThanTheBoundThenDropped) {
  PeerSettings settings;
  settings.maxQueuedBytes = 64 * 1024;
  settings.frameTimeoutMs = 500;
  const auto host = PeerTestSession::Hosting("host", settings);
  RawCaller flood(host->peer->BoundPort());
  flood.Join("flood");
  ASSERT_TRUE(host->sink.WaitFor(PeerEvent::PlayerJoined, 1));

  constexpr std::size_t kTextBytes = 1024;
  const std::string frame = EncodeFrame(FrameKind::Text, std::string(kTextBytes, 'f'));
  std::string stream;
  for (int i = 0; i < 16 * 1024; ++i) stream += frame;
  flood.WriteFor(stream, std::chrono::seconds(10));

  const std::vector<PeerPlayer> players = host->TakePlayers(PeerEvent::PlayerLeft, 1);
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[1].name, "flood");
  // What was queued: up to the bound, and the frames that the read which passed it held.
  const std::size_t queued = host->sink.Count(PeerEvent::MessageReceived) * kTextBytes;
  EXPECT_LE(queued, settings.maxQueuedBytes + 128 * 1024) << "of " << stream.size() << " bytes sent";
}

// Reading goes on as the owner takes the texts: a long stream of texts arrives whole and in
// order through a small bound.
TEST(NetworkPeer, TextsTheOwnerTakesFlowOnPastTheBound) {
  PeerSettings settings;
  settings.maxQueuedBytes = 8 * 1024;
  const auto host = PeerTestSession::Hosting("host", settings);
  const auto caller = PeerTestSession::Joining(*host, "caller");
  constexpr int kTexts = 2000;
  auto text = [](int i) { return std::to_string(i) + std::string(static_cast<std::size_t>(i * 37 % 700), 't'); };
  for (int i = 0; i < kTexts; ++i) ASSERT_TRUE(caller->peer->SendTo(0, text(i)));
  const std::vector<ReceivedMessage> received = host->TakeMessages(kTexts);
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kTexts));
  for (int i = 0; i < kTexts; ++i) ASSERT_EQ(received[static_cast<std::size_t>(i)].text, text(i)) << i;
  EXPECT_EQ(host->sink.Count(PeerEvent::PlayerLeft), 0u);
}

// The frame cap keeps room for the longest text the game sends (a whole battle, about 30 KB),
// but a peer cannot make the session hold a megabyte for one frame.
TEST(NetworkPeer, TheDefaultFrameCapTakesABattleButNotAMegabyte) {
  const auto host = PeerTestSession::Hosting("host");
  const auto caller = PeerTestSession::Joining(*host, "caller");
  const std::size_t cap = PeerSettings().maxFrameBytes;
  EXPECT_FALSE(caller->peer->SendTo(0, std::string(cap, 'b')));
  EXPECT_NE(caller->peer->LastError().find(peer_reason::kTooLong), std::string::npos) << caller->peer->LastError();
  const std::string longest(cap - 1, 'b');
  ASSERT_TRUE(caller->peer->SendTo(0, longest));
  EXPECT_EQ(host->TakeMessages(1).at(0).text, longest);

  RawCaller raw(host->peer->BoundPort());
  raw.Join();
  ASSERT_TRUE(host->sink.WaitFor(PeerEvent::PlayerJoined, 2));
  raw.Write(LengthOnly(1024 * 1024) + "T");
  EXPECT_TRUE(raw.ReadUntilClosed().has_value()) << "dropped at the length, not after the frame time-out";
  EXPECT_EQ(host->TakePlayers(PeerEvent::PlayerLeft, 1).back().name, "raw");
}

}  // namespace
