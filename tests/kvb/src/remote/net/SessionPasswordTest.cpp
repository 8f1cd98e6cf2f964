#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kvb/src/remote/net/PeerErrorTexts.h"
#include "tests/kvb/src/remote/net/PeerTestSession.h"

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
  ASSERT_TRUE(caller->peer->SendTo(0, "secret move"));
  EXPECT_EQ(host->TakeMessages(1).at(0).text, "secret move");
  EXPECT_EQ(third->TakeMessages(1).at(0).text, "secret move");
}

struct Mismatch {
  const char* name;
  std::string hostPassword;
  std::string callerPassword;
};

class PasswordMismatch : public testing::TestWithParam<Mismatch> {};

TEST_P(PasswordMismatch, IsRefusedWithAClearReasonThatNeverShowsThePassword) {
  const auto host = PeerTestSession::Hosting("host", WithPassword(GetParam().hostPassword));
  PeerSettings settings = WithPassword(GetParam().callerPassword);
  settings.port = host->peer->BoundPort();
  testing::internal::CaptureStdout();
  PeerTestSession caller(settings);
  const bool joined = caller.peer->EnumerateHosts("127.0.0.1") && caller.peer->Connect();
  const std::string written = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(joined);
  EXPECT_EQ(caller.peer->LocalPlayerId(), 0u);
  const std::string error = caller.peer->LastError();
  EXPECT_FALSE(error.empty());
  EXPECT_NE(written.find(error), std::string::npos) << "the failure is written as it is kept";
  for (const std::string& password : {GetParam().hostPassword, GetParam().callerPassword}) {
    if (password.empty()) continue;
    EXPECT_EQ(error.find(password), std::string::npos);
    EXPECT_EQ(written.find(password), std::string::npos);
  }
  if (!GetParam().callerPassword.empty()) {
    EXPECT_NE(error.find(peer_reason::kWrongPassword), std::string::npos) << error;
  }
  EXPECT_EQ(host->sink.Count(PeerEvent::PlayerJoined), 0u);
}

INSTANTIATE_TEST_SUITE_P(SessionPassword, PasswordMismatch,
                         testing::Values(Mismatch{"WrongPassword", kPassword, "amber-lantern-78"},
                                         Mismatch{"HostWithoutPassword", "", kPassword},
                                         Mismatch{"CallerWithoutPassword", kPassword, ""}),
                         [](const testing::TestParamInfo<Mismatch>& info) { return std::string(info.param.name); });

}  // namespace
