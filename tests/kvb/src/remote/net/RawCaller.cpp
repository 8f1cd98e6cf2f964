#include "tests/kvb/src/remote/net/RawCaller.h"

#include <chrono>
#include <functional>
#include <system_error>

#include <asio/buffer.hpp>
#include <asio/write.hpp>

#include "kvb/src/remote/net/PayloadWriter.h"
#include "kvb/src/remote/net/SessionFrame.h"
#include "kvb/src/remote/net/SessionIdentity.h"

namespace {
// Long enough for a loaded machine; a connection still open after it was not closed.
constexpr std::chrono::seconds kCloseWaitLimit{10};
}  // namespace

RawCaller::RawCaller(std::uint16_t port, int receiveBuffer) : socket_(io_) {
  socket_.open(asio::ip::tcp::v4());
  if (receiveBuffer > 0) socket_.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
  socket_.connect({asio::ip::make_address("127.0.0.1"), port});
}

RawCaller::RawCaller(asio::ip::tcp::socket&& accepted) : socket_(io_) {
  socket_.assign(asio::ip::tcp::v4(), accepted.release());
}

void RawCaller::Write(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }

void RawCaller::Join(const std::string& name, std::uint16_t listeningPort) {
  Write(
      EncodeFrame(FrameKind::Join, PayloadWriter().String(kSessionGameId).String(name).Number(listeningPort).Bytes()));
}

void RawCaller::Hello(std::uint32_t id, const std::string& name) {
  Write(
      EncodeFrame(FrameKind::Hello, PayloadWriter().String(kSessionGameId).Number(id).String(name).Number(1).Bytes()));
}

std::optional<std::string> RawCaller::ReadUntilClosed() {
  std::string received;
  bool closed = false;
  std::function<void()> readMore = [&] {
    socket_.async_read_some(asio::buffer(chunk_), [&](std::error_code error, std::size_t count) {
      received.append(chunk_.data(), count);
      if (error)
        closed = true;
      else
        readMore();
    });
  };
  readMore();
  io_.restart();
  io_.run_for(kCloseWaitLimit);
  if (!closed) return std::nullopt;
  return received;
}

bool RawCaller::StillOpen() {
  socket_.non_blocking(true);
  std::error_code error;
  socket_.read_some(asio::buffer(chunk_), error);
  return error == asio::error::would_block;
}
