// A computer that breaks the frame rules, or that stops reading, is dropped, and only that one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
  settings.frameTimeoutMs = 300;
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

TEST(NetworkPeer, ConnectionsBeyondTheBoundOnUnknownOnesAreClosedAtOnce) {
  PeerSettings settings;
  settings.maxPlayers = 2;
  settings.frameTimeoutMs = 60000;
  const auto host = PeerTestSession::Hosting("host", settings);
  std::vector<std::unique_ptr<RawCaller>> silent;
  for (std::size_t i = 0; i < kIntroductionsPerPlayer * settings.maxPlayers; ++i)
    silent.push_back(std::make_unique<RawCaller>(host->peer->BoundPort()));
  RawCaller oneTooMany(host->peer->BoundPort());
  EXPECT_EQ(oneTooMany.ReadUntilClosed(), std::string());
  // Those accepted before it are kept until their frame time-out.
  for (const auto& raw : silent) EXPECT_TRUE(raw->StillOpen());
}

TEST(NetworkPeer, AHelloTheHostDidNotAnnounceAdmitsNobodyAndMovesNoId) {
  PeerSettings settings;
  settings.frameTimeoutMs = 300;
  const auto host = PeerTestSession::Hosting("host", settings);
  const auto member = PeerTestSession::Joining(*host, "member", settings);
  ASSERT_TRUE(host->sink.WaitFor(PeerEvent::PlayerJoined, 1));
  ASSERT_TRUE(member->sink.WaitFor(PeerEvent::PlayerJoined, 1));
  const std::uint32_t nextId = member->peer->LocalPlayerId() + 1;
  for (const PeerTestSession* target : {host.get(), member.get()})
    for (const std::uint32_t id : {nextId, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
      RawCaller forger(target->peer->BoundPort());
      forger.Hello(id, "forger");
      // Closed, at once or after the frame time-out, without an answer.
      EXPECT_EQ(forger.ReadUntilClosed(), std::string()) << id;
    }
  EXPECT_EQ(host->sink.Count(PeerEvent::PlayerJoined), 1u);
  EXPECT_EQ(member->sink.Count(PeerEvent::PlayerJoined), 1u);

  // The ids go on where they stopped, and the next caller meets everyone.
  const auto late = PeerTestSession::Joining(*host, "late", settings);
  EXPECT_EQ(late->peer->LocalPlayerId(), nextId);
  ASSERT_TRUE(member->sink.WaitFor(PeerEvent::PlayerJoined, 2));
  EXPECT_EQ(member->TakePlayers(PeerEvent::PlayerJoined, 2).back().id, nextId);
}

TEST(NetworkPeer, AHelloThatCameBeforeTheHostsAnnouncementIsTakenWhenItComesAsAnnounced) {
  const auto host = PeerTestSession::Hosting("host");
  const auto member = PeerTestSession::Joining(*host, "member");
  ASSERT_TRUE(member->sink.WaitFor(PeerEvent::PlayerJoined, 1));
  const std::uint32_t nextId = member->peer->LocalPlayerId() + 1;

  // A hello under another name than the one the host admits is closed when the announcement comes.
  RawCaller impostor(member->peer->BoundPort());
  impostor.Hello(nextId, "impostor");
  RawCaller joining(host->peer->BoundPort());
  joining.Join("newcomer");
  EXPECT_TRUE(impostor.ReadUntilClosed().has_value());
  EXPECT_EQ(member->sink.Count(PeerEvent::PlayerJoined), 1u);

  // The real newcomer's hello waits for the next announcement, and is answered then.
  RawCaller newcomer(member->peer->BoundPort());
  newcomer.Hello(nextId + 1, "second");
  RawCaller secondJoin(host->peer->BoundPort());
  secondJoin.Join("second");
  ASSERT_TRUE(member->sink.WaitFor(PeerEvent::PlayerJoined, 2));
  const std::vector<PeerPlayer> joined = member->TakePlayers(PeerEvent::PlayerJoined, 2);
  EXPECT_EQ(joined.back().id, nextId + 1);
  EXPECT_EQ(joined.back().name, "second");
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

}  // namespace
