// Who gets into a session and who stays: connections that never say what they want, callers
// that never enter the game, and computers that say hello in a newcomer's stead.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kvb/src/remote/net/PayloadReader.h"
#include "kvb/src/remote/net/SessionFrame.h"
#include "kvb/src/remote/net/SessionIdentity.h"
#include "tests/kvb/src/remote/net/LoopbackRelay.h"
#include "tests/kvb/src/remote/net/PeerTestSession.h"
#include "tests/kvb/src/remote/net/RawCaller.h"
#include "tests/support/WaitUntil.h"

namespace {

// Another address of the loopback interface, for a computer that is not the real callers'.
constexpr char kOtherLoopbackAddress[] = "127.0.0.2";
// The most connections one client holds open in the attack on the session's introductions.
constexpr std::size_t kSilentConnections = 2 * kMaxSessionPlayers;

TEST(SessionAdmission, SilentConnectionsFromOneAddressLeaveRoomForRealCallers) {
  PeerSettings settings;
  settings.firstFrameTimeoutMs = 60000;  // the bound alone keeps the room
  const auto host = PeerTestSession::Hosting("host", settings);
  std::vector<std::unique_ptr<RawCaller>> silent;
  for (std::size_t i = 0; i < kSilentConnections; ++i)
    silent.push_back(std::make_unique<RawCaller>(host->peer->BoundPort(), 0, kOtherLoopbackAddress));

  const auto caller = PeerTestSession::Joining(*host, "real");
  EXPECT_NE(caller->peer->LocalPlayerId(), 0u);
  // The first few from that address are kept until their deadline, the others closed at once.
  for (std::size_t i = 0; i < silent.size(); ++i) {
    if (i < kIntroductionsPerAddress)
      EXPECT_TRUE(silent[i]->StillOpen()) << i;
    else
      EXPECT_EQ(silent[i]->ReadUntilClosed(), std::string()) << i;
  }
}

TEST(SessionAdmission, AConnectionThatSaysNothingIsClosedAtTheFirstFrameDeadline) {
  PeerSettings settings;
  settings.firstFrameTimeoutMs = 200;
  settings.frameTimeoutMs = 60000;
  const auto host = PeerTestSession::Hosting("host", settings);
  RawCaller silent(host->peer->BoundPort());
  RawCaller halfFrame(host->peer->BoundPort());
  halfFrame.Write(EncodeFrame(FrameKind::Join, std::string(100, 'j')).substr(0, 20));
  EXPECT_EQ(silent.ReadUntilClosed(), std::string());
  EXPECT_EQ(halfFrame.ReadUntilClosed(), std::string());
  EXPECT_EQ(host->sink.Count(PeerEvent::PlayerJoined), 0u);
}

// The host's owner enters a caller into the game when the caller asks (EnteredGame); a caller
// that never asks is dropped, and its place is free again.
TEST(SessionAdmission, ACallerThatDoesNotEnterTheGameInTimeIsDroppedAndItsPlaceFreed) {
  PeerSettings settings;
  settings.enterGameTimeoutMs = 500;
  settings.maxPlayers = 3;
  const auto host = PeerTestSession::Hosting("host", settings);
  const auto entered = PeerTestSession::Joining(*host, "entered");
  host->peer->EnteredGame(entered->peer->LocalPlayerId());
  RawCaller silent(host->peer->BoundPort());
  silent.Join("silent");
  const std::vector<PeerPlayer> joined = host->TakePlayers(PeerEvent::PlayerJoined, 2);
  ASSERT_EQ(joined.size(), 2u);

  const std::vector<PeerPlayer> left = host->TakePlayers(PeerEvent::PlayerLeft, 1);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].id, joined[1].id);
  EXPECT_TRUE(silent.ReadUntilClosed().has_value());
  const auto late = PeerTestSession::Joining(*host, "late", settings);
  EXPECT_NE(late->peer->LocalPlayerId(), 0u) << "the session had been full";
  ASSERT_TRUE(entered->peer->SendTo(0, "still here"));
  EXPECT_EQ(host->TakeMessages(1).at(0).senderId, entered->peer->LocalPlayerId());
}

// A caller's request to enter may wait for the owner, who is busy: the caller stays until the
// owner has seen it.
TEST(SessionAdmission, ACallerWhoseRequestWaitsForTheOwnerStaysUntilItIsTaken) {
  PeerSettings settings;
  settings.enterGameTimeoutMs = 300;
  const auto host = PeerTestSession::Hosting("host", settings);
  RawCaller waiting(host->peer->BoundPort());
  waiting.Join("waiting");
  waiting.Write(EncodeFrame(FrameKind::Text, "e2 0 waiting"));
  ASSERT_TRUE(host->sink.WaitFor(PeerEvent::MessageReceived, 1));
  // A caller that came later and sends nothing is dropped: the first deadline has passed.
  RawCaller silent(host->peer->BoundPort());
  silent.Join("silent");
  ASSERT_TRUE(host->sink.WaitFor(PeerEvent::PlayerLeft, 1));
  const std::vector<PeerPlayer> players = host->TakePlayers(PeerEvent::PlayerLeft, 1);
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[2].name, "silent");
  const std::uint32_t waitingId = players[0].id;
  EXPECT_TRUE(host->peer->SendTo(waitingId, "still there"));

  // The owner takes the request and does not enter the caller: it goes at its next deadline.
  ASSERT_EQ(host->peer->PopMessage()->senderId, waitingId);
  EXPECT_TRUE(WaitUntil([&] { return !host->peer->SendTo(waitingId, "still there?"); }));
  EXPECT_TRUE(waiting.ReadUntilClosed().has_value());
}

// The player's hello from the newcomer, answered: whether it came and carried the token.
bool AnsweredWithToken(RawCaller& introduction, const std::string& token) {
  const std::optional<SessionFrame> answer = introduction.ReadFrame();
  if (!answer || answer->kind != FrameKind::Hello) return false;
  PayloadReader reader(answer->payload);
  reader.String(kSessionGameId.size()), reader.Number(), reader.String(kMaxPlayerNameBytes), reader.Number();
  return reader.String(kSessionTokenBytes) == token && reader.Finished();
}

// Anyone who reaches a player's port can guess the next newcomer's id, name and port; only the
// newcomer holds the token the host gave it.
TEST(SessionAdmission, AHelloWithoutTheHostsTokenIsRefusedAndTheNewcomerStillJoins) {
  const auto host = PeerTestSession::Hosting("host");
  const auto member = PeerTestSession::Joining(*host, "member");
  ASSERT_TRUE(member->sink.WaitFor(PeerEvent::PlayerJoined, 1));
  const std::uint32_t newcomerId = member->peer->LocalPlayerId() + 1;

  RawCaller newcomer(host->peer->BoundPort());
  const std::optional<std::string> token = newcomer.JoinForToken("newcomer", 1);
  ASSERT_TRUE(token.has_value()) << "the welcome gives the newcomer its token";
  ASSERT_EQ(token->size(), kSessionTokenBytes);

  for (const std::string& forged : {ForgedToken(), std::string()}) {
    RawCaller phantom(member->peer->BoundPort());
    phantom.Hello(newcomerId, "newcomer", forged);
    EXPECT_EQ(phantom.ReadUntilClosed(), std::string()) << "closed without an answer";
  }
  RawCaller introduction(member->peer->BoundPort());
  introduction.Hello(newcomerId, "newcomer", *token);
  EXPECT_TRUE(AnsweredWithToken(introduction, *token));
  const std::vector<PeerPlayer> joined = member->TakePlayers(PeerEvent::PlayerJoined, 2);
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_EQ(joined[1].id, newcomerId);
  EXPECT_EQ(member->sink.Count(PeerEvent::PlayerJoined), 2u);
}

// Hellos may come before the host's announcement: they wait for it, and only the one as
// announced is taken.
TEST(SessionAdmission, HellosBeforeTheAnnouncementWaitAndOnlyTheNewcomersIsTaken) {
  const auto host = PeerTestSession::Hosting("host");
  // The member hears the host through the relay, which holds the announcement back.
  LoopbackRelay relay(host->peer->BoundPort());
  PeerSettings viaRelay;
  viaRelay.port = relay.Port();
  PeerTestSession member(viaRelay, "member");
  ASSERT_TRUE(member.peer->EnumerateHosts("127.0.0.1")) << member.peer->LastError();
  ASSERT_TRUE(member.peer->Connect()) << member.peer->LastError();
  const std::uint32_t newcomerId = member.peer->LocalPlayerId() + 1;

  relay.HoldReplies();
  RawCaller newcomer(host->peer->BoundPort());
  const std::optional<std::string> token = newcomer.JoinForToken("newcomer", 1);
  ASSERT_TRUE(token.has_value());
  RawCaller impostor(member.peer->BoundPort());
  impostor.Hello(newcomerId, "newcomer", ForgedToken());
  RawCaller introduction(member.peer->BoundPort());
  introduction.Hello(newcomerId, "newcomer", *token);
  EXPECT_TRUE(impostor.StillOpen()) << "it waits for the announcement";
  relay.ReleaseReplies();

  EXPECT_TRUE(AnsweredWithToken(introduction, *token));
  EXPECT_EQ(impostor.ReadUntilClosed(), std::string());
  const std::vector<PeerPlayer> joined = member.TakePlayers(PeerEvent::PlayerJoined, 2);
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_EQ(joined[1].id, newcomerId);
  EXPECT_EQ(joined[1].name, "newcomer");
}

TEST(SessionAdmission, AHelloTheHostDidNotAnnounceAdmitsNobodyAndMovesNoId) {
  PeerSettings settings;
  settings.firstFrameTimeoutMs = 300;
  const auto host = PeerTestSession::Hosting("host", settings);
  const auto member = PeerTestSession::Joining(*host, "member", settings);
  ASSERT_TRUE(host->sink.WaitFor(PeerEvent::PlayerJoined, 1));
  ASSERT_TRUE(member->sink.WaitFor(PeerEvent::PlayerJoined, 1));
  const std::uint32_t nextId = member->peer->LocalPlayerId() + 1;
  for (const PeerTestSession* target : {host.get(), member.get()})
    for (const std::uint32_t id : {nextId, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
      RawCaller forger(target->peer->BoundPort());
      forger.Hello(id, "forger", ForgedToken());
      // Closed, at once or after the first-frame time-out, without an answer.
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

}  // namespace
