/*
 * Starts a host and one or more callers on the loopback address and checks how their passwords
 * decide whether a caller gets in. The host must be listening first, because callers take their
 * port from it. A refused caller is judged by its stored last error, which has to contain the
 * matching peer_reason text. Standard output is captured around those attempts, both to search it
 * for leaked passwords and to keep it out of the test log.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "kvb/src/remote/net/PeerErrorTexts.h"
#include "kvb/src/remote/net/SessionIdentity.h"
#include "tests/kvb/src/remote/net/PeerTestSession.h"
#include "tests/kvb/src/remote/net/RawCaller.h"

namespace {

constexpr char kPassword[] = "amber-lantern-77";

PeerSettings WithPassword(const std::string& password) {
  PeerSettings settings;
  settings.password = password;
  return settings;
}

TEST(SessionPassword, TheRightPasswordJoinsAndTextsFlowOverTls) {
  const auto host = PeerTestSession::Hosting("host", WithPassword(kPassword));
  const auto caller = PeerTestSession::Joining(*host, "caller", WithPassword(kPassword));
  const auto third = PeerTestSession::Joining(*host, "third", WithPassword(kPassword));
  // Sending to id 0 reaches the other members, not just the host: the one text is expected at both
  // host and third.
  ASSERT_TRUE(caller->peer->SendTo(0, "secret move"));
  EXPECT_EQ(host->TakeMessages(1).at(0).text, "secret move");
  EXPECT_EQ(third->TakeMessages(1).at(0).text, "secret move");
}

struct Mismatch {
  const char* name;
  std::string hostPassword;
  std::string callerPassword;
  std::string_view reason;
};

class PasswordMismatch : public testing::TestWithParam<Mismatch> {};

TEST_P(PasswordMismatch, IsRefusedWithAClearReasonThatNeverShowsThePassword) {
  const auto host = PeerTestSession::Hosting("host", WithPassword(GetParam().hostPassword));
  PeerSettings settings = WithPassword(GetParam().callerPassword);
  settings.port = host->peer->BoundPort();
  // The capture covers the whole process, so anything the host writes during the attempt is
  // searched too. It begins before the caller is constructed, and GetCapturedStdout must end it
  // before another capture can start.
  testing::internal::CaptureStdout();
  PeerTestSession caller(settings);
  const bool joined = caller.peer->EnumerateHosts("127.0.0.1") && caller.peer->Connect();
  const std::string written = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(joined);
  EXPECT_EQ(caller.peer->LocalPlayerId(), 0u);
  const std::string error = caller.peer->LastError();
  // An empty error would be found at position 0 of any output, so the next check would pass
  // without proving anything.
  EXPECT_FALSE(error.empty());
  EXPECT_NE(written.find(error), std::string::npos) << "the failure is written as it is kept";
  for (const std::string& password : {GetParam().hostPassword, GetParam().callerPassword}) {
    // An empty string is found in every text, so the cases with one side lacking a password would
    // fail here without this skip.
    if (password.empty()) continue;
    EXPECT_EQ(error.find(password), std::string::npos);
    EXPECT_EQ(written.find(password), std::string::npos);
  }
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_EQ(host->sink.Count(PeerEvent::PlayerJoined), 0u);
}

// Only two different passwords give the wrong-password reason; a password on just one side ends as
// a closed connection. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(SessionPassword, PasswordMismatch,
                         testing::Values(Mismatch{"WrongPassword", kPassword, "amber-lantern-78",
                                                  peer_reason::kWrongPassword},
                                         Mismatch{"HostWithoutPassword", "", kPassword, peer_reason::kHostClosed},
                                         Mismatch{"CallerWithoutPassword", kPassword, "", peer_reason::kHostClosed}),
                         [](const testing::TestParamInfo<Mismatch>& info) { return std::string(info.param.name); });

// A host that closes new connections at once while others wait to say what they want, or
// whose session is full, refuses the right password for what it is, not as a wrong one.
TEST(SessionPassword, ABusyOrAFullHostIsNotTakenForAWrongPassword) {
  const struct {
    const char* name;
    std::string password;
    bool full;  // else busy
    std::string_view reason;
  } cases[] = {
      {"busy, with a password", kPassword, false, peer_reason::kHostClosed},
      {"busy, without one", "", false, peer_reason::kHostClosed},
      {"full, with a password", kPassword, true, peer_reason::kSessionFull},
      {"full, without one", "", true, peer_reason::kSessionFull},
  };
  for (const auto& each : cases) {
    PeerSettings settings = WithPassword(each.password);
    // The host takes one place and the caller named first the other, which fills the session.
    settings.maxPlayers = 2;
    settings.firstFrameTimeoutMs = 60000;  // the silent connections keep the host busy
    const auto host = PeerTestSession::Hosting("host", settings);
    // Both holders are declared outside the branches so that their connections stay open while the
    // late caller tries to join.
    std::vector<std::unique_ptr<RawCaller>> silent;
    std::unique_ptr<PeerTestSession> first;
    if (each.full)
      first = PeerTestSession::Joining(*host, "first", settings);
    else
      for (std::size_t i = 0; i < kIntroductionsPerAddress; ++i)
        silent.push_back(std::make_unique<RawCaller>(host->peer->BoundPort()));
    settings.port = host->peer->BoundPort();
    testing::internal::CaptureStdout();
    PeerTestSession caller(settings);
    EXPECT_FALSE(caller.peer->EnumerateHosts("127.0.0.1") && caller.peer->Connect()) << each.name;
    // The text is dropped, but the call is needed: the next round could not start a new capture
    // while this one is open.
    testing::internal::GetCapturedStdout();
    const std::string error = caller.peer->LastError();
    EXPECT_NE(error.find(each.reason), std::string::npos) << each.name << ": " << error;
    EXPECT_EQ(error.find(peer_reason::kWrongPassword), std::string::npos) << each.name << ": " << error;
  }
}

}  // namespace
