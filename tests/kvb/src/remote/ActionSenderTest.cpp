/*
 * Checks where ActionSender puts a message and which error it keeps when it cannot deliver one.
 * The session's mode chooses the route: the two network modes use the transport, the other modes
 * tested here the log. Each case starts from a SenderFixture whose sender has neither attached,
 * then attaches what it needs and compares what arrived.
 */
#include "kvb/src/remote/ActionSender.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvb/src/remote/RemoteSession.h"

namespace {

class FakeTransport : public ActionTransport {
public:
  bool SendTo(std::uint32_t playerId, std::string_view message) override {
    // Noted before the result is returned, so a message that fails to deliver is listed too.
    sent.emplace_back(playerId, message);
    return delivers;
  }

  std::vector<std::pair<std::uint32_t, std::string>> sent;
  bool delivers = true;
};

using Sent = std::vector<std::pair<std::uint32_t, std::string>>;

struct SenderFixture {
  explicit SenderFixture(ModemMode mode) { session.mode = mode; }

  RemoteSession session;
  // Built before the constructor body sets the mode, so the sender must look the mode up in the
  // session when it sends.
  ActionSender sender{session};
  FakeTransport transport;
  std::ostringstream log;
};

TEST(ActionSender, TheModeChoosesTransportOrLog) {
  for (const ModemMode mode : {ModemMode::NetworkHost, ModemMode::NetworkCaller}) {
    SenderFixture f(mode);
    f.sender.SetTransport(&f.transport);
    f.sender.SetLog(&f.log);
    EXPECT_TRUE(f.sender.SendActionMessage("i12 5 7"));
    EXPECT_TRUE(f.sender.SendActionMessageTo("s0\nbattle", 4000000000U));
    // A message without an addressee goes to player 0. The other id is above 2147483647, so it
    // would not survive a signed 32-bit number.
    EXPECT_EQ(f.transport.sent, (Sent{{0, "i12 5 7"}, {4000000000U, "s0\nbattle"}}));
    EXPECT_EQ(f.log.str(), "");
  }
  for (const ModemMode mode : {ModemMode::None, ModemMode::PlayByEmail, ModemMode::Record, ModemMode::HotSeat}) {
    SenderFixture f(mode);
    f.sender.SetTransport(&f.transport);
    f.sender.SetLog(&f.log);
    EXPECT_TRUE(f.sender.SendActionMessage("i12 5 7"));
    EXPECT_TRUE(f.sender.SendActionMessage("Bcharge\nrepulsed"));
    EXPECT_EQ(f.log.str(), "i12 5 7|\nBcharge\nrepulsed|\n");
    EXPECT_TRUE(f.transport.sent.empty());
    EXPECT_EQ(f.sender.PendingError(), "");
  }
}

TEST(ActionSender, AMessageThatCannotBeSentSaysWhy) {
  {
    SenderFixture f(ModemMode::PlayByEmail);
    EXPECT_FALSE(f.sender.SendActionMessage("C2"));
    EXPECT_EQ(f.sender.TakeError(), send_error::kNoLog);

    f.sender.SetLog(&f.log);
    EXPECT_FALSE(f.sender.SendActionMessage("mfirst|second"));
    EXPECT_EQ(f.log.str(), "");
    // A message sent well afterwards does not hide the failure; the first one stays until taken.
    EXPECT_TRUE(f.sender.SendActionMessage("C2"));
    std::ostream full(nullptr);  // a stream that takes nothing, as a full disk
    f.sender.SetLog(&full);
    EXPECT_FALSE(f.sender.SendActionMessage("C2"));
    // Two sends have failed by now, on the bar and on the full stream. Only the first is kept, so
    // taking it leaves nothing pending, and the write must fail again to be reported.
    EXPECT_EQ(f.sender.TakeError(), send_error::kHoldsRecordEnd);
    EXPECT_EQ(f.sender.PendingError(), "");
    EXPECT_FALSE(f.sender.SendActionMessage("C2"));
    EXPECT_EQ(f.sender.TakeError(), send_error::kLogWriteFailed);
  }
  {
    SenderFixture f(ModemMode::NetworkCaller);
    EXPECT_FALSE(f.sender.SendActionMessage("C2"));
    EXPECT_EQ(f.sender.TakeError(), send_error::kNoTransport);

    f.sender.SetTransport(&f.transport);
    f.transport.delivers = false;
    EXPECT_FALSE(f.sender.SendActionMessageTo("C2", 7));
    EXPECT_EQ(f.sender.TakeError(), send_error::kTransportFailed);
  }
}

}  // namespace
