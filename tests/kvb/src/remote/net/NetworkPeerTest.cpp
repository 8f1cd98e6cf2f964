/*
 * Runs sessions against one another on the loopback address: joining, sending, a host leaving,
 * overlapping joins, refusals and teardown. Arrivals come in on other threads, so the tests wait
 * on a sink's event count, or take players and messages, before they check. Taking players does
 * not lower a sink's counts, which is how a repeated join shows up. Where timing matters,
 * RawCaller and RawListener play a member by hand, and LoopbackRelay hides a closed link from one
 * player.
 */
#include <cstdint>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kvb/src/remote/net/DirectPlayPeer.h"
#include "kvb/src/remote/net/PeerErrorTexts.h"
#include "tests/kvb/src/remote/net/LoopbackRelay.h"
#include "tests/kvb/src/remote/net/PeerTestSession.h"
#include "tests/kvb/src/remote/net/RawCaller.h"
#include "tests/kvb/src/remote/net/RawListener.h"

namespace {

using Session = std::unique_ptr<PeerTestSession>;

// Keeps order and duplicates, so a player reported twice fails a comparison with a one-element
// list.
std::vector<std::uint32_t> IdsOf(const std::vector<PeerPlayer>& players) {
  std::vector<std::uint32_t> ids;
  for (const PeerPlayer& player : players) ids.push_back(player.id);
  return ids;
}

// Every byte but NUL, so that no byte value is lost or changed on the way.
std::string AllTextBytes() {
  std::string text;
  // An int counter can reach 256 and end the loop; the text has 255 bytes.
  for (int byte = 1; byte < 256; ++byte) text.push_back(static_cast<char>(byte));
  return text;
}

// Follows one caller from joining to leaving. The event counts are checked at the end, so that a
// second join or an unwanted migration at any earlier step would show.
TEST(NetworkPeer, CallerJoinsHostAndBothSeeEachOtherOnce) {
  const Session host = PeerTestSession::Hosting("Hostname");
  ASSERT_TRUE(host->peer->IsHost());
  const std::uint32_t hostId = host->peer->LocalPlayerId();
  ASSERT_NE(hostId, 0u);

  Session caller = PeerTestSession::Joining(*host, "Callername");
  const std::uint32_t callerId = caller->peer->LocalPlayerId();
  EXPECT_NE(callerId, 0u);
  EXPECT_NE(callerId, hostId);
  EXPECT_FALSE(caller->peer->IsHost());

  const std::vector<PeerPlayer> seenByHost = host->TakePlayers(PeerEvent::PlayerJoined, 1);
  ASSERT_EQ(seenByHost.size(), 1u);
  EXPECT_EQ(seenByHost[0].id, callerId);
  EXPECT_EQ(seenByHost[0].name, "Callername");
  const std::vector<PeerPlayer> seenByCaller = caller->TakePlayers(PeerEvent::PlayerJoined, 1);
  ASSERT_EQ(seenByCaller.size(), 1u);
  EXPECT_EQ(seenByCaller[0].id, hostId);
  EXPECT_EQ(seenByCaller[0].name, "Hostname");

  // Texts both ways, stamped with the sender's id, every byte value but NUL intact.
  ASSERT_TRUE(caller->peer->SendTo(hostId, AllTextBytes()));
  // Player id 0 addresses everyone else in the session, here just the caller.
  ASSERT_TRUE(host->peer->SendTo(0, "x1 2 3"));
  const std::vector<ReceivedMessage> atHost = host->TakeMessages(1);
  ASSERT_EQ(atHost.size(), 1u);
  EXPECT_EQ(atHost[0].senderId, callerId);
  EXPECT_EQ(atHost[0].text, AllTextBytes());
  const std::vector<ReceivedMessage> atCaller = caller->TakeMessages(1);
  ASSERT_EQ(atCaller.size(), 1u);
  EXPECT_EQ(atCaller[0].senderId, hostId);
  EXPECT_EQ(atCaller[0].text, "x1 2 3");

  // Destroying the session is how the caller leaves.
  caller.reset();
  const std::vector<PeerPlayer> left = host->TakePlayers(PeerEvent::PlayerLeft, 1);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].id, callerId);
  EXPECT_EQ(left[0].name, "Callername");
  EXPECT_EQ(host->sink.Count(PeerEvent::PlayerJoined), 1u);
  EXPECT_EQ(host->sink.Count(PeerEvent::HostMigrated), 0u);
  // Taking the PlayerLeft entry first ensures that the host already knows the id is gone.
  EXPECT_FALSE(host->peer->SendTo(callerId, "gone")) << "the player left";
}

// Sends from both ends in turn and takes nothing until the last text is sent, so both directions
// carry a backlog. Each text begins with its index, which makes a swapped, lost or doubled one
// visible. For example, text 0 is the single byte "0", and text 20 is "20" plus 740 % 700 = 40
// letters, 42 bytes in all.
TEST(NetworkPeer, ManyTextsArriveInTheOrderTheyWereSentBothWays) {
  const Session host = PeerTestSession::Hosting();
  const Session caller = PeerTestSession::Joining(*host);
  constexpr int kTexts = 2000;
  // Sizes from one byte to most of a kilobyte, so that texts share and straddle reads; all of
  // them within what a link queues for sending at once.
  auto text = [](int i) { return std::to_string(i) + std::string(static_cast<std::size_t>(i * 37 % 700), 'm'); };
  for (int i = 0; i < kTexts; ++i) {
    ASSERT_TRUE(caller->peer->SendTo(0, text(i)));
    ASSERT_TRUE(host->peer->SendTo(caller->peer->LocalPlayerId(), text(i)));
  }
  for (PeerTestSession* receiver : {host.get(), caller.get()}) {
    const std::vector<ReceivedMessage> received = receiver->TakeMessages(kTexts);
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kTexts));
    for (int i = 0; i < kTexts; ++i) ASSERT_EQ(received[static_cast<std::size_t>(i)].text, text(i)) << i;
  }
}

// A hosts, then B and C join in that order, which the tests on ids and on the host's succession
// rely on.
class ThreePlayers : public testing::Test {
protected:
  void SetUp() override {
    a = PeerTestSession::Hosting("A");
    b = PeerTestSession::Joining(*a, "B");
    c = PeerTestSession::Joining(*a, "C");
    // Waits until each session has met the other two and takes those entries, so that a later
    // TakePlayers returns newer ones only. A failed assertion here keeps the test body from
    // running.
    for (const Session* session : {&a, &b, &c}) {
      const std::vector<PeerPlayer> joined = (*session)->TakePlayers(PeerEvent::PlayerJoined, 2);
      ASSERT_EQ(joined.size(), 2u);
    }
  }
  std::uint32_t Id(const Session& session) const { return session->peer->LocalPlayerId(); }

  Session a, b, c;
};

TEST_F(ThreePlayers, EveryoneSeesEveryOtherPlayerJoinOnceWithGrowingIds) {
  EXPECT_LT(Id(a), Id(b));
  EXPECT_LT(Id(b), Id(c));
  // SetUp has already taken these entries, but the counts still include them.
  EXPECT_EQ(a->sink.Count(PeerEvent::PlayerJoined), 2u);
  EXPECT_EQ(b->sink.Count(PeerEvent::PlayerJoined), 2u);
  EXPECT_EQ(c->sink.Count(PeerEvent::PlayerJoined), 2u);
}

TEST_F(ThreePlayers, TextToAllReachesEveryOtherPlayerButNeverItsSender) {
  ASSERT_TRUE(b->peer->SendTo(0, "to all"));
  // Then a text to b alone: once it arrives, b would already hold its own text had it come back.
  ASSERT_TRUE(c->peer->SendTo(Id(b), "to b"));
  ASSERT_TRUE(a->peer->SendTo(Id(c), "to c"));
  const std::vector<ReceivedMessage> atA = a->TakeMessages(1);
  ASSERT_EQ(atA.size(), 1u);
  EXPECT_EQ(atA[0].senderId, Id(b));
  EXPECT_EQ(atA[0].text, "to all");
  // The two texts come from different senders and may arrive in either order, so they are compared
  // as a set.
  std::set<std::pair<std::uint32_t, std::string>> atC;
  for (const ReceivedMessage& message : c->TakeMessages(2)) atC.emplace(message.senderId, message.text);
  EXPECT_EQ(atC, (std::set<std::pair<std::uint32_t, std::string>>{{Id(b), "to all"}, {Id(a), "to c"}}));
  const std::vector<ReceivedMessage> atB = b->TakeMessages(1);
  ASSERT_EQ(atB.size(), 1u);
  EXPECT_EQ(atB[0].senderId, Id(c));
  EXPECT_EQ(atB[0].text, "to b");
  // B's queue is empty after the text from C, so its own text did not come back to it.
  EXPECT_FALSE(b->peer->PopMessage().has_value());
  EXPECT_FALSE(b->peer->SendTo(Id(b), "to myself")) << "a player never sends to itself";
}

// Destroys the host and checks that B, the earlier caller, takes over while C stays a plain
// member. Texts then flow both ways, and a newcomer joins through B, which shows that the new host
// also admits players.
TEST_F(ThreePlayers, AtTheHostsLeavingTheFirstCallerHostsAndTheSessionGoesOn) {
  // Read beforehand, because the session pointer is null after the reset.
  const std::uint32_t oldHost = Id(a);
  a.reset();
  for (const Session* session : {&b, &c}) {
    ASSERT_TRUE((*session)->sink.WaitFor(PeerEvent::HostMigrated, 1));
    const std::vector<PeerPlayer> left = (*session)->TakePlayers(PeerEvent::PlayerLeft, 1);
    EXPECT_EQ(IdsOf(left), std::vector<std::uint32_t>{oldHost});
  }
  EXPECT_TRUE(b->peer->IsHost());
  EXPECT_FALSE(c->peer->IsHost());

  ASSERT_TRUE(b->peer->SendTo(0, "from the new host"));
  ASSERT_TRUE(c->peer->SendTo(Id(b), "to the new host"));
  // With at, a missing text fails the test with an exception instead of reading past an empty
  // list.
  EXPECT_EQ(c->TakeMessages(1).at(0).text, "from the new host");
  EXPECT_EQ(b->TakeMessages(1).at(0).text, "to the new host");

  // A newcomer joins the new host and meets everyone, with an id never handed out before.
  const Session d = PeerTestSession::Joining(*b, "D");
  // C held the highest id so far, so a larger one cannot be a reused one.
  EXPECT_GT(Id(d), Id(c));
  std::set<std::uint32_t> metByD;
  for (const PeerPlayer& player : d->TakePlayers(PeerEvent::PlayerJoined, 2)) metByD.insert(player.id);
  EXPECT_EQ(metByD, (std::set<std::uint32_t>{Id(b), Id(c)}));
  // The 3 is the total of joins C has seen, not the number returned: two were taken in SetUp,
  // which leaves D.
  EXPECT_EQ(IdsOf(c->TakePlayers(PeerEvent::PlayerJoined, 3)), std::vector<std::uint32_t>{Id(d)});
  ASSERT_TRUE(d->peer->SendTo(0, "hello all"));
  EXPECT_EQ(c->TakeMessages(1).at(0).senderId, Id(d));
  EXPECT_EQ(b->TakeMessages(1).at(0).senderId, Id(d));
  // Checked last, so it also shows that D's joining caused no second migration.
  EXPECT_EQ(c->sink.Count(PeerEvent::HostMigrated), 1u);
}

// When A goes, the relay keeps C's end of that link open, so C has to learn of it from B. The test
// waits for B's text alone and then expects C to know the new host already, which holds only if
// the announcement came first.
TEST(NetworkPeer, ANewHostTellsAPlayerThatMissedTheOldHostLeavingBeforeItSendsAnything) {
  Session a = PeerTestSession::Hosting("A");
  const Session b = PeerTestSession::Joining(*a, "B");
  // C reaches A through the relay, so that it never sees A's link close.
  LoopbackRelay relay(a->peer->BoundPort());
  PeerSettings viaRelay;
  viaRelay.port = relay.Port();
  PeerTestSession c(viaRelay, "C");
  ASSERT_TRUE(c.peer->EnumerateHosts("127.0.0.1")) << c.peer->LastError();
  ASSERT_TRUE(c.peer->Connect()) << c.peer->LastError();
  // B's two joins are A and C. Without this wait A could leave before B and C have met.
  ASSERT_TRUE(b->sink.WaitFor(PeerEvent::PlayerJoined, 2));
  const std::uint32_t oldHost = a->peer->LocalPlayerId();
  const std::uint32_t newHost = b->peer->LocalPlayerId();

  a.reset();
  ASSERT_TRUE(b->sink.WaitFor(PeerEvent::HostMigrated, 1));
  ASSERT_TRUE(b->peer->SendTo(0, "from the new host"));
  ASSERT_TRUE(c.sink.WaitFor(PeerEvent::MessageReceived, 1));
  // The migration was announced before the text.
  EXPECT_EQ(c.sink.Count(PeerEvent::HostMigrated), 1u);
  EXPECT_EQ(c.peer->HostPlayerId(), newHost);
  // C has taken no players until now, so its earlier joins may come first in the list; the one
  // that left is the last.
  EXPECT_EQ(c.TakePlayers(PeerEvent::PlayerLeft, 1).back().id, oldHost);
  const std::vector<ReceivedMessage> atC = c.TakeMessages(1);
  ASSERT_EQ(atC.size(), 1u);
  EXPECT_EQ(atC[0].senderId, newHost);
}

// Starts a caller's join to the host; the join completes on another thread.
std::future<bool> StartJoining(PeerTestSession& caller) {
  // Runs on its own thread because Connect does not return until the join is decided. The lambda
  // holds a reference, so the caller must outlive the future. Declaring the future after the
  // session ensures that: it is destroyed first, and its destructor waits for the join to end.
  return std::async(std::launch::async,
                    [&caller] { return caller.peer->EnumerateHosts("127.0.0.1") && caller.peer->Connect(); });
}

// A set, because the order of meeting is not fixed. It would also hide a player met twice, so the
// event counts are checked separately.
std::set<std::uint32_t> JoinedIds(PeerTestSession& session, std::size_t count) {
  std::set<std::uint32_t> ids;
  for (const PeerPlayer& player : session.TakePlayers(PeerEvent::PlayerJoined, count)) ids.insert(player.id);
  return ids;
}

// Holds C's join open at a member played by hand, starts D's, and lets both finish once they
// overlap. Neither was a full member when the other began, yet each must end up meeting the other
// exactly once.
TEST(NetworkPeer, TwoCallersWhoseJoinsOverlapBothCompleteAndMeetOnce) {
  const Session host = PeerTestSession::Hosting("host");
  // A member that answers introductions only when the test says so: C's join waits on it
  // while the host admits D.
  RawListener heldMember;
  RawCaller memberAtHost(host->peer->BoundPort());
  // Gives the host the listener's port, which is where later callers come to introduce themselves.
  memberAtHost.Join("held", heldMember.Port());
  const std::vector<PeerPlayer> admitted = host->TakePlayers(PeerEvent::PlayerJoined, 1);
  ASSERT_EQ(admitted.size(), 1u);
  const std::uint32_t memberId = admitted[0].id;

  PeerSettings toHost;
  toHost.port = host->peer->BoundPort();
  PeerTestSession c(toHost, "C");
  std::future<bool> cJoined = StartJoining(c);
  // Returning from Accept shows that C is already in the middle of its join before D starts.
  const std::unique_ptr<RawCaller> cIntroduction = heldMember.Accept();
  ASSERT_TRUE(cIntroduction);
  PeerTestSession d(toHost, "D");
  std::future<bool> dJoined = StartJoining(d);
  // D has reached the member too while C is still unanswered, so the joins do overlap.
  const std::unique_ptr<RawCaller> dIntroduction = heldMember.Accept();
  ASSERT_TRUE(dIntroduction);

  // The answer carries the id the host gave this member when it joined.
  ASSERT_TRUE(cIntroduction->AnswerHello(memberId, "held"));
  ASSERT_TRUE(cJoined.get()) << c.peer->LastError();
  ASSERT_TRUE(dIntroduction->AnswerHello(memberId, "held"));
  ASSERT_TRUE(dJoined.get()) << d.peer->LastError();

  const std::uint32_t hostId = host->peer->LocalPlayerId();
  const std::uint32_t cId = c.peer->LocalPlayerId();
  const std::uint32_t dId = d.peer->LocalPlayerId();
  // Three players each: the host, the held member and the other caller.
  EXPECT_EQ(JoinedIds(c, 3), (std::set<std::uint32_t>{hostId, memberId, dId}));
  EXPECT_EQ(JoinedIds(d, 3), (std::set<std::uint32_t>{hostId, memberId, cId}));
  EXPECT_EQ(c.sink.Count(PeerEvent::PlayerJoined), 3u) << "D was met once";
  EXPECT_EQ(d.sink.Count(PeerEvent::PlayerJoined), 3u) << "C was met once";
  // Having met is not enough: a text shows that the link between the two callers works.
  ASSERT_TRUE(c.peer->SendTo(dId, "to d"));
  const std::vector<ReceivedMessage> atD = d.TakeMessages(1);
  ASSERT_EQ(atD.size(), 1u);
  EXPECT_EQ(atD[0].senderId, cId);
}

TEST(NetworkPeer, TheHostRefusesCallersBeyondThePlayerCap) {
  PeerSettings capped;
  // The cap includes the host: host and first caller make 2, so the second caller is one too many.
  capped.maxPlayers = 2;
  const Session host = PeerTestSession::Hosting("host", capped);
  const Session first = PeerTestSession::Joining(*host);

  PeerSettings late;
  late.port = host->peer->BoundPort();
  PeerTestSession second(late);
  // A full session can still be found; the refusal comes from Connect.
  ASSERT_TRUE(second.peer->EnumerateHosts("127.0.0.1"));
  EXPECT_FALSE(second.peer->Connect());
  EXPECT_NE(second.peer->LastError().find(peer_reason::kSessionFull), std::string::npos) << second.peer->LastError();
  // A refused caller gets no id and keeps 0, the value for not being in a session.
  EXPECT_EQ(second.peer->LocalPlayerId(), 0u);
  // The first caller's join is the only one the host saw.
  ASSERT_TRUE(first->peer->SendTo(0, "still here"));
  // The text shows that refusing the second caller left the first one's link working.
  EXPECT_EQ(host->TakeMessages(1).size(), 1u);
  EXPECT_EQ(host->sink.Count(PeerEvent::PlayerJoined), 1u);
}

// Goes through the failures in the order a caller could meet them: connecting before a host is
// found, sending before joining, sending a bad text or to an unknown player, and hosting on a
// taken port.
TEST(NetworkPeer, FailingOperationsAnswerFalseWithTheReason) {
  const Session host = PeerTestSession::Hosting();
  PeerSettings toHost;
  toHost.port = host->peer->BoundPort();
  PeerTestSession caller(toHost);
  EXPECT_FALSE(caller.peer->Connect()) << "nothing was found yet";
  // rfind from position 0 asks whether the message starts with this text; what follows may vary.
  EXPECT_EQ(caller.peer->LastError().rfind(peer_failure::kNoHost, 0), 0u) << caller.peer->LastError();
  EXPECT_FALSE(caller.peer->SendTo(0, "not joined"));
  EXPECT_EQ(caller.peer->LastError(), std::string(peer_failure::kSending) + std::string(peer_reason::kNotLive));

  // "localhost" is a name to resolve; the caller finds the session by it.
  ASSERT_TRUE(caller.peer->EnumerateHosts("localhost")) << caller.peer->LastError();
  ASSERT_TRUE(caller.peer->Connect()) << caller.peer->LastError();
  // The length is given because a string built from the pointer alone would end at the NUL, as
  // "a", and be a valid text.
  EXPECT_FALSE(caller.peer->SendTo(0, std::string("a\0b", 3)));
  EXPECT_FALSE(caller.peer->SendTo(999, "nobody"));
  // The reason belongs to the latest failure, the unknown id 999, not to the NUL before it.
  EXPECT_EQ(caller.peer->LastError(), std::string(peer_failure::kSending) + std::string(peer_reason::kUnknownPlayer));

  // A second host on the same port cannot listen there.
  PeerSettings samePort = LoopbackSettings();
  // The host's port is known only once it is listening, so it is read from the running session.
  samePort.port = host->peer->BoundPort();
  PeerTestSession clash(samePort);
  EXPECT_FALSE(clash.peer->Host("clash"));
  EXPECT_EQ(clash.peer->LastError().rfind(peer_failure::kHosting, 0), 0u) << clash.peer->LastError();
}

// Ends the caller's peer with up to 500 texts of 1000 bytes each way possibly still under way.
// Only the peer is destroyed; the session keeps its sink, so a late notification could still be
// counted.
TEST(NetworkPeer, DestroyedWhileTextsFlowItMakesNoFurtherNotification) {
  const Session host = PeerTestSession::Hosting();
  Session caller = PeerTestSession::Joining(*host);
  const std::uint32_t callerId = caller->peer->LocalPlayerId();
  for (int i = 0; i < 500; ++i) {
    ASSERT_TRUE(host->peer->SendTo(callerId, std::string(1000, 'g')));
    ASSERT_TRUE(caller->peer->SendTo(0, std::string(1000, 'c')));
  }
  caller->peer.reset();
  // Read after the peer is gone, so any later arrival would raise the count above this value.
  const std::size_t seenBeforeEnd = caller->sink.Count(PeerEvent::MessageReceived);
  // Waiting for the host to notice the loss leaves time for a stray notification to show.
  ASSERT_TRUE(host->sink.WaitFor(PeerEvent::PlayerLeft, 1));
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(host->peer->SendTo(callerId, "after"));
  EXPECT_EQ(caller->sink.Count(PeerEvent::MessageReceived), seenBeforeEnd);
  // The player that ends its own session gets no PlayerLeft for it.
  EXPECT_EQ(caller->sink.Count(PeerEvent::PlayerLeft), 0u);
}

}  // namespace
