#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "kvb/src/remote/net/FrameDecoder.h"
#include "kvb/src/remote/net/SessionFrame.h"

// A computer on the loopback address that writes raw bytes to a session: to its host, or to a
// player that admitted it.
class RawCaller {
public:
  // Connects to the port. receiveBuffer: the bytes the system may hold for it unread; 0 leaves
  // the system's choice. from: the loopback address it connects from; none leaves the system's
  // choice (127.0.0.1).
  explicit RawCaller(std::uint16_t port, int receiveBuffer = 0, const char* from = nullptr);
  // Takes over a connection a player made to it.
  explicit RawCaller(asio::ip::tcp::socket&& accepted);

  void Write(const std::string& bytes);
  // Writes as much of the bytes as the other end takes within the time; answers how many.
  std::size_t WriteFor(const std::string& bytes, std::chrono::milliseconds limit);
  // Asks the host to admit it, telling it the port it listens on.
  void Join(const std::string& name = "raw", std::uint16_t listeningPort = 1);
  // Asks the host to admit it and reads the welcome: answers the token the host gave it, none
  // when no welcome came.
  std::optional<std::string> JoinForToken(const std::string& name, std::uint16_t listeningPort);
  // Says hello as the player with the id and the token, listening on port 1: a newcomer's
  // introduction, or a player's answer to one.
  void Hello(std::uint32_t id, const std::string& name, const std::string& token);
  // Reads a newcomer's hello and answers it as the player with the id, giving back the
  // newcomer's token; false when no hello came.
  bool AnswerHello(std::uint32_t id, const std::string& name);
  // The next frame the other end sends; none when it closed the connection, sent a bad frame
  // or sent nothing within the wait limit.
  std::optional<SessionFrame> ReadFrame();
  // Reads until the other end closes the connection; answers what came, none when it was
  // still open after the wait limit.
  std::optional<std::string> ReadUntilClosed();
  // Nothing was read and the other end has not closed the connection.
  bool StillOpen();

private:
  // A wait that timed out is given up, so that no handler is left to run on a later call.
  void FinishWaiting();

  std::array<char, 4096> chunk_{};
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
  FrameDecoder frames_{1024 * 1024};
};

// A token of the right length that no host gave.
std::string ForgedToken();
