#pragma once

#include <cstdint>
#include <memory>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "tests/kvb/src/remote/net/RawCaller.h"

// Listens on a free loopback port in a player's stead, so that a test answers what the
// players send there by hand, when it chooses.
class RawListener {
public:
  RawListener();

  std::uint16_t Port() const { return port_; }
  // Waits for the next connection; none when nobody connected within the wait limit.
  std::unique_ptr<RawCaller> Accept();

private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  std::uint16_t port_ = 0;
};
