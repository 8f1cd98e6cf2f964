#pragma once

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

// Stands between callers and a computer on the loopback address: every connection made to its
// port is carried on to the target's port, byte for byte both ways. When the target closes a
// connection, the caller's end stays open, as on a route that died on the way: the caller
// notices nothing until it hears of it by another way.
class LoopbackRelay {
public:
  explicit LoopbackRelay(std::uint16_t targetPort);
  ~LoopbackRelay();
  LoopbackRelay(const LoopbackRelay&) = delete;
  LoopbackRelay& operator=(const LoopbackRelay&) = delete;

  std::uint16_t Port() const { return port_; }

  // Holds back what the target sends to the callers until ReleaseReplies, as on a slow route;
  // what the callers send still goes through.
  void HoldReplies();
  void ReleaseReplies();

  // On the relay's thread: carries on at once, or once the replies are released.
  void WhenReleased(std::function<void()> carryOn);

private:
  void AcceptNext();
  // Runs on the relay's thread and waits until it has run.
  void RunOnRelay(std::function<void()> work);

  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::uint16_t targetPort_;
  std::uint16_t port_ = 0;
  bool held_ = false;
  std::vector<std::function<void()>> heldBack_;
  std::thread thread_;
};
