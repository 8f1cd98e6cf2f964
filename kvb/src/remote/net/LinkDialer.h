#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include "kvb/src/remote/net/PeerLink.h"
#include "kvb/src/remote/net/SessionTls.h"

// Opens a link to another computer on the session's thread: resolves the host name (or
// dotted address), connects and, with a password, shakes hands, all within a time limit. The
// result reaches done exactly once: the started link, or none and the reason.
class LinkDialer : public std::enable_shared_from_this<LinkDialer> {
public:
  using Done = std::function<void(std::shared_ptr<PeerLink> link, const std::string& error)>;

  struct Target {
    std::string host;
    std::uint16_t port = 0;
  };

  static void Dial(asio::io_context& io, SessionTls& tls, PeerLink::Limits limits, Target target, unsigned timeoutMs,
                   PeerLink::FrameHandler onFrame, PeerLink::CloseHandler onClosed, Done done);

  LinkDialer(asio::io_context& io, SessionTls& tls, PeerLink::Limits limits, Target target,
             PeerLink::FrameHandler onFrame, PeerLink::CloseHandler onClosed, Done done);

private:
  void Begin(unsigned timeoutMs);
  void TimeOut();
  void OnResolved(std::error_code error, const asio::ip::tcp::resolver::results_type& endpoints);
  void OnConnected(std::error_code error);
  void OnStarted(std::error_code error);
  void Finish(std::shared_ptr<PeerLink> link, const std::string& error);

  SessionTls& tls_;
  PeerLink::Limits limits_;
  Target target_;
  asio::ip::tcp::resolver resolver_;
  asio::ip::tcp::socket socket_;
  asio::steady_timer timer_;
  std::shared_ptr<PeerLink> link_;
  PeerLink::FrameHandler onFrame_;
  PeerLink::CloseHandler onClosed_;
  Done done_;
  bool timedOut_ = false;
  bool finished_ = false;
};
