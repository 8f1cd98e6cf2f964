#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

// A computer on the loopback address that writes raw bytes to a session: to its host, or to a
// player that admitted it.
class RawCaller {
public:
  // Connects to the port. receiveBuffer: the bytes the system may hold for it unread; 0 leaves
  // the system's choice.
  explicit RawCaller(std::uint16_t port, int receiveBuffer = 0);
  // Takes over a connection a player made to it.
  explicit RawCaller(asio::ip::tcp::socket&& accepted);

  void Write(const std::string& bytes);
  // Asks the host to admit it, telling it the port it listens on.
  void Join(const std::string& name = "raw", std::uint16_t listeningPort = 1);
  // Says hello as the player with the id, listening on port 1: a newcomer's introduction, or a
  // player's answer to one.
  void Hello(std::uint32_t id, const std::string& name);
  // Reads until the other end closes the connection; answers what came, none when it was
  // still open after the wait limit.
  std::optional<std::string> ReadUntilClosed();
  // Nothing was read and the other end has not closed the connection.
  bool StillOpen();

private:
  std::array<char, 4096> chunk_{};
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
};
