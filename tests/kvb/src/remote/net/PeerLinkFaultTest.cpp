// A computer that breaks the frame rules is dropped, and only that one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <gtest/gtest.h>

#include "kvb/src/remote/net/PayloadWriter.h"
#include "kvb/src/remote/net/SessionFrame.h"
#include "kvb/src/remote/net/SessionIdentity.h"
#include "tests/kvb/src/remote/net/PeerTestSession.h"

namespace {

constexpr std::size_t kFrameCap = 1024;

// A caller that writes raw bytes to the host.
class RawCaller {
public:
  explicit RawCaller(std::uint16_t port) : socket_(io_) {
    socket_.connect({asio::ip::make_address("127.0.0.1"), port});
  }
  void Write(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }
  void Join() {
    Write(EncodeFrame(FrameKind::Join, PayloadWriter().String(kSessionGameId).String("raw").Number(1).Bytes()));
  }

private:
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
};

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

}  // namespace
