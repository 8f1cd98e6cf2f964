/*
 * Speaks the session's frames by hand over a socket, so that a test decides each byte and when it
 * is sent. Plain writes block, while reads and timed writes are started asynchronously and then
 * run on the object's own io_context for a limited time. Their handlers refer to locals of the
 * calling method, so each such method ends its wait with FinishWaiting before it returns.
 */
#include "tests/kvb/src/remote/net/RawCaller.h"

#include <functional>
#include <system_error>

#include <asio/buffer.hpp>
#include <asio/write.hpp>

#include "kvb/src/remote/net/PayloadReader.h"
#include "kvb/src/remote/net/PayloadWriter.h"
#include "kvb/src/remote/net/SessionIdentity.h"

namespace {
// Long enough for a loaded machine; a connection still open after it was not closed.
constexpr std::chrono::seconds kCloseWaitLimit{10};
}  // namespace

RawCaller::RawCaller(std::uint16_t port, int receiveBuffer, const char* from) : socket_(io_) {
  socket_.open(asio::ip::tcp::v4());
  // Set before connecting, because TCP agrees on window scaling during the handshake.
  if (receiveBuffer > 0) socket_.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
  if (from != nullptr) socket_.bind({asio::ip::make_address(from), 0});
  socket_.connect({asio::ip::make_address("127.0.0.1"), port});
}

RawCaller::RawCaller(asio::ip::tcp::socket&& accepted) : socket_(io_) {
  // A socket stays tied to the io_context it was made with, so the native handle is moved to one
  // that runs on io_.
  socket_.assign(asio::ip::tcp::v4(), accepted.release());
}

void RawCaller::Write(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }

std::size_t RawCaller::WriteFor(const std::string& bytes, std::chrono::milliseconds limit) {
  std::size_t written = 0;
  asio::async_write(socket_, asio::buffer(bytes), [&written](std::error_code, std::size_t count) { written = count; });
  // An io_context that ran out of work stays stopped, and run_for would return at once without
  // this.
  io_.restart();
  io_.run_for(limit);
  // Still writing: the write is given up, and reports what it had written.
  FinishWaiting();
  return written;
}

void RawCaller::Join(const std::string& name, std::uint16_t listeningPort) {
  Write(
      EncodeFrame(FrameKind::Join, PayloadWriter().String(kSessionGameId).String(name).Number(listeningPort).Bytes()));
}

std::optional<std::string> RawCaller::JoinForToken(const std::string& name, std::uint16_t listeningPort) {
  Join(name, listeningPort);
  const std::optional<SessionFrame> welcome = ReadFrame();
  if (!welcome || welcome->kind != FrameKind::Welcome) return std::nullopt;
  PayloadReader reader(welcome->payload);
  // The welcome carries a number before the token, which must be read past first.
  if (!reader.Number()) return std::nullopt;
  return reader.String(kSessionTokenBytes);
}

void RawCaller::Hello(std::uint32_t id, const std::string& name, const std::string& token) {
  Write(EncodeFrame(FrameKind::Hello,
                    PayloadWriter().String(kSessionGameId).Number(id).String(name).Number(1).String(token).Bytes()));
}

bool RawCaller::AnswerHello(std::uint32_t id, const std::string& name) {
  const std::optional<SessionFrame> hello = ReadFrame();
  if (!hello || hello->kind != FrameKind::Hello) return false;
  PayloadReader reader(hello->payload);
  const bool read =
      reader.String(kSessionGameId.size()) && reader.Number() && reader.String(kMaxPlayerNameBytes) && reader.Number();
  const std::optional<std::string> token = reader.String(kSessionTokenBytes);
  if (!read || !token) return false;
  Hello(id, name, *token);
  return true;
}

std::optional<SessionFrame> RawCaller::ReadFrame() {
  // An earlier read may have brought several frames at once, so the decoder is asked before the
  // socket.
  std::optional<SessionFrame> frame = frames_.Next();
  bool over = false;
  std::function<void()> readMore = [&] {
    socket_.async_read_some(asio::buffer(chunk_), [&](std::error_code error, std::size_t count) {
      frames_.Append(std::string_view(chunk_.data(), count));
      frame = frames_.Next();
      // A frame of 10000 bytes needs at least three reads of the 4096-byte chunk; an error or a
      // failed decoder ends the wait with no frame.
      over = error || frame || frames_.Failed();
      if (!over) readMore();
    });
  };
  if (frame) return frame;
  readMore();
  io_.restart();
  io_.run_for(kCloseWaitLimit);
  FinishWaiting();
  return frame;
}

std::optional<std::string> RawCaller::ReadUntilClosed() {
  std::string received;
  bool closed = false;
  std::function<void()> readMore = [&] {
    socket_.async_read_some(asio::buffer(chunk_), [&](std::error_code error, std::size_t count) {
      received.append(chunk_.data(), count);
      // The cancel in FinishWaiting ends up here: the time ran out, and the other end did not
      // close.
      if (error == asio::error::operation_aborted) return;
      if (error)
        closed = true;
      else
        readMore();
    });
  };
  readMore();
  io_.restart();
  io_.run_for(kCloseWaitLimit);
  FinishWaiting();
  if (!closed) return std::nullopt;
  return received;
}

void RawCaller::FinishWaiting() {
  // Stopped means that the last handler has run and nothing is pending.
  if (io_.stopped()) return;
  socket_.cancel();
  io_.restart();
  io_.run();
}

bool RawCaller::StillOpen() {
  socket_.non_blocking(true);
  std::error_code error;
  // Only would_block means open and silent; waiting bytes, which this consumes, or a close give
  // another result.
  socket_.read_some(asio::buffer(chunk_), error);
  return error == asio::error::would_block;
}

std::string ForgedToken() { return std::string(kSessionTokenBytes, 'f'); }
