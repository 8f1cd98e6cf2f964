/*
 * Accepts callers on a port of its own, connects each to the target and runs two pumps per
 * connection, one for each direction. A pump reads, passes the bytes to Carry, and reads again
 * once they are written. Target replies go through WhenReleased first, which runs or queues the
 * Carry step. One thread runs all of this, so held_ and heldBack_ need no lock; other threads
 * change them through RunOnRelay.
 */
#include "tests/kvb/src/remote/net/LoopbackRelay.h"

#include <array>
#include <future>
#include <memory>
#include <system_error>
#include <utility>

#include <asio/buffer.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

namespace {

// One carried connection: the caller's end and the target's.
struct RelayedConnection : std::enable_shared_from_this<RelayedConnection> {
  RelayedConnection(asio::ip::tcp::socket callerEnd, asio::io_context& io, LoopbackRelay& relay)
      : caller(std::move(callerEnd)), target(io), relay(relay) {}

  using Buffer = std::array<char, 16 * 1024>;

  // Carries what one end sends to the other until the sending end closes; the other end is
  // left open. What the target sends waits while the relay holds it.
  void Pump(asio::ip::tcp::socket& from, asio::ip::tcp::socket& to, Buffer& buffer) {
    from.async_read_some(asio::buffer(buffer),
                         [self = shared_from_this(), &from, &to, &buffer](std::error_code error, std::size_t count) {
                           // Ends this direction without closing the other end. The handlers'
                           // shared pointers keep both sockets open until the opposite pump has
                           // ended too.
                           if (error) return;
                           if (&from != &self->target) return self->Carry(from, to, buffer, count);
                           // No new read starts while this step is queued, so the buffer keeps its
                           // bytes and replies stay in order.
                           self->relay.WhenReleased(
                               [self, &from, &to, &buffer, count] { self->Carry(from, to, buffer, count); });
                         });
  }

  // Writes what was read to the other end, then reads on.
  void Carry(asio::ip::tcp::socket& from, asio::ip::tcp::socket& to, Buffer& buffer, std::size_t count) {
    // The buffer must stay untouched until the write completes, hence the next read starts in its
    // handler.
    asio::async_write(to, asio::buffer(buffer.data(), count),
                      [self = shared_from_this(), &from, &to, &buffer](std::error_code written, std::size_t) {
                        if (!written) self->Pump(from, to, buffer);
                      });
  }

  asio::ip::tcp::socket caller;
  asio::ip::tcp::socket target;
  LoopbackRelay& relay;
  // Both pumps run at the same time, so they cannot share a buffer.
  Buffer up{};
  Buffer down{};
};

}  // namespace

LoopbackRelay::LoopbackRelay(std::uint16_t targetPort)
    : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}), targetPort_(targetPort) {
  port_ = acceptor_.local_endpoint().port();
  // Queued before the thread starts, because run returns at once when it has no work.
  AcceptNext();
  thread_ = std::thread([this] { io_.run(); });
}

LoopbackRelay::~LoopbackRelay() {
  asio::post(io_, [this] { io_.stop(); });
  // The thread must end before the members its handlers use are destroyed.
  thread_.join();
}

void LoopbackRelay::AcceptNext() {
  acceptor_.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
    if (error) return;
    auto connection = std::make_shared<RelayedConnection>(std::move(socket), io_, *this);
    std::error_code refused;
    connection->target.connect({asio::ip::make_address("127.0.0.1"), targetPort_}, refused);
    // If the target refuses, no pump takes a reference, and the caller's socket closes with the
    // connection object.
    if (!refused) {
      connection->Pump(connection->caller, connection->target, connection->up);
      connection->Pump(connection->target, connection->caller, connection->down);
    }
    AcceptNext();
  });
}

void LoopbackRelay::HoldReplies() {
  RunOnRelay([this] { held_ = true; });
}

void LoopbackRelay::ReleaseReplies() {
  RunOnRelay([this] {
    // Cleared before the queue runs, so that later replies pass straight through.
    held_ = false;
    for (const std::function<void()>& carryOn : std::exchange(heldBack_, {})) carryOn();
  });
}

void LoopbackRelay::WhenReleased(std::function<void()> carryOn) {
  if (held_)
    heldBack_.push_back(std::move(carryOn));
  else
    carryOn();
}

// Must not be called on the relay's own thread: it would wait for work that only that thread can
// run.
void LoopbackRelay::RunOnRelay(std::function<void()> work) {
  std::promise<void> done;
  asio::post(io_, [&work, &done] {
    work();
    done.set_value();
  });
  done.get_future().wait();
}
