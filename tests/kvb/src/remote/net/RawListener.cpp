#include "tests/kvb/src/remote/net/RawListener.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace {
// Long enough for a loaded machine; a connection that has not come by then is not coming.
constexpr std::chrono::seconds kAcceptWaitLimit{10};
}  // namespace

RawListener::RawListener() : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
  port_ = acceptor_.local_endpoint().port();
}

std::unique_ptr<RawCaller> RawListener::Accept() {
  std::unique_ptr<RawCaller> accepted;
  acceptor_.async_accept([&accepted](std::error_code error, asio::ip::tcp::socket socket) {
    if (!error) accepted = std::make_unique<RawCaller>(std::move(socket));
  });
  io_.restart();
  io_.run_for(kAcceptWaitLimit);
  // A wait that timed out leaves no handler behind to run on a later call.
  std::error_code ignored;
  acceptor_.cancel(ignored);
  io_.restart();
  io_.run();
  return accepted;
}
