/*
 * Runs one outgoing connection as a chain of asynchronous steps: lookup, connect, start of the
 * link, result. Each pending handler holds a shared_ptr to the dialer, which keeps it alive
 * without another owner. A timer runs beside the chain; on expiry it sets timedOut_ and closes
 * what is open, and the step that ends next reports the time-out. Every outcome goes through
 * Finish.
 */
#include "kvb/src/remote/net/LinkDialer.h"

#include <chrono>
#include <string_view>
#include <system_error>
#include <utility>

#include <asio/connect.hpp>
#include <asio/ssl/error.hpp>

#include "kvb/src/remote/net/PeerErrorTexts.h"

namespace {

// The handshake failed inside TLS (an alert, a record that does not decrypt), not because the
// connection ended.
bool HostRefusedTheKey(std::error_code error) { return error.category() == asio::error::get_ssl_category(); }

}  // namespace

void LinkDialer::Dial(asio::io_context& io, SessionTls& tls, PeerLink::Limits limits, Target target, unsigned timeoutMs,
                      PeerLink::FrameHandler onFrame, PeerLink::CloseHandler onClosed, Done done) {
  auto dialer = std::make_shared<LinkDialer>(io, tls, limits, std::move(target), std::move(onFrame),
                                             std::move(onClosed), std::move(done));
  // Begin is separate from the constructor because shared_from_this works only once a shared_ptr
  // owns the object.
  dialer->Begin(timeoutMs);
}

LinkDialer::LinkDialer(asio::io_context& io, SessionTls& tls, PeerLink::Limits limits, Target target,
                       PeerLink::FrameHandler onFrame, PeerLink::CloseHandler onClosed, Done done)
    : tls_(tls),
      limits_(limits),
      target_(std::move(target)),
      resolver_(io),
      socket_(io),
      timer_(io),
      onFrame_(std::move(onFrame)),
      onClosed_(std::move(onClosed)),
      done_(std::move(done)) {}

void LinkDialer::Begin(unsigned timeoutMs) {
  timer_.expires_after(std::chrono::milliseconds(timeoutMs));
  timer_.async_wait([self = shared_from_this()](std::error_code error) {
    // Cancelling the timer also runs this handler, with an error, so only a real expiry counts.
    if (!error) self->TimeOut();
  });
  // Only IPv4 addresses are asked for.
  resolver_.async_resolve(
      asio::ip::tcp::v4(), target_.host, std::to_string(target_.port),
      [self = shared_from_this()](std::error_code error, auto endpoints) { self->OnResolved(error, endpoints); });
}

// Does not call Finish itself: the interrupted lookup or connect still runs its handler, which
// reports.
void LinkDialer::TimeOut() {
  timedOut_ = true;
  resolver_.cancel();
  std::error_code ignored;
  socket_.close(ignored);
  if (link_) link_->Close();
}

void LinkDialer::OnResolved(std::error_code error, const asio::ip::tcp::resolver::results_type& endpoints) {
  // A lookup may have succeeded just before the timer fired, so the flag is tested besides the
  // error, and it decides the reason given.
  if (error || timedOut_) return Finish(nullptr, timedOut_ ? std::string(peer_reason::kTimedOut) : error.message());
  // Tries the resolved endpoints in turn until one connects.
  asio::async_connect(socket_, endpoints,
                      [self = shared_from_this()](std::error_code error, const auto&) { self->OnConnected(error); });
}

void LinkDialer::OnConnected(std::error_code error) {
  if (error || timedOut_) return Finish(nullptr, timedOut_ ? std::string(peer_reason::kTimedOut) : error.message());
  // The socket moves into the link, so from here on a time-out has to close link_ to end the
  // connection.
  link_ = std::make_shared<PeerLink>(std::move(socket_), tls_.Context(), tls_.Secure(), limits_);
  link_->Start(
      asio::ssl::stream_base::client, [self = shared_from_this()](std::error_code error) { self->OnStarted(error); },
      std::move(onFrame_), std::move(onClosed_));
}

void LinkDialer::OnStarted(std::error_code error) {
  // Tested before the error, which after a time-out would be misread as a wrong password or a
  // closed host.
  if (timedOut_) return Finish(nullptr, std::string(peer_reason::kTimedOut));
  // Both ends know the cipher suites: a handshake the host answered and refused means the keys,
  // and so the passwords, differ. A host that closed the connection without answering is busy
  // or plays without a password.
  if (error)
    return Finish(nullptr,
                  std::string(HostRefusedTheKey(error) ? peer_reason::kWrongPassword : peer_reason::kHostClosed));
  Finish(link_, {});
}

void LinkDialer::Finish(std::shared_ptr<PeerLink> link, const std::string& error) {
  // A second outcome is dropped, which keeps done to a single call.
  if (finished_) return;
  finished_ = true;
  // Lets go of the reference held by the timer's handler, which would otherwise keep the dialer
  // alive until the limit.
  timer_.cancel();
  // Emptying done_ first means that whatever the callback captured is released when this call
  // ends, not when the dialer dies.
  const Done done = std::exchange(done_, nullptr);
  done(std::move(link), error);
}
