/*
 * Carries frames over one connection with a chain of asynchronous reads and a chain of
 * asynchronous writes, each step starting the next from its completion handler. Reading runs
 * through ReadMore, OnRead and KeepReading; writing runs through Send, WriteNext and OnWritten
 * until the outbox is empty. Two timers bound how long the peer may hold up either chain, and an
 * expiry closes the link. Each pending operation holds a shared pointer to the link, so a shared
 * pointer must own the link before Start.
 */
#include "kvb/src/remote/net/PeerLink.h"

#include <chrono>
#include <optional>
#include <utility>

#include <asio/buffer.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

PeerLink::PeerLink(asio::ip::tcp::socket socket, asio::ssl::context& tls, bool secure, Limits limits)
    : stream_(std::move(socket), tls),
      secure_(secure),
      limits_(limits),
      stallTimer_(stream_.get_executor()),
      decoder_(limits.maxFrameBytes),
      writeTimer_(stream_.get_executor()) {
  // The address is kept now because a closed socket can no longer tell it.
  std::error_code ignored;
  remoteAddress_ = stream_.next_layer().remote_endpoint(ignored).address();
  stream_.next_layer().set_option(asio::ip::tcp::no_delay(true), ignored);
}

void PeerLink::Start(asio::ssl::stream_base::handshake_type side, StartHandler started, FrameHandler onFrame,
                     CloseHandler onClosed) {
  Rebind(std::move(onFrame), std::move(onClosed));
  if (!secure_) {
    started({});
    if (!closed_) ReadMore();
    return;
  }
  handshaking_ = true;
  WatchForStall();
  stream_.async_handshake(side, [self = shared_from_this(), started = std::move(started)](std::error_code error) {
    self->handshaking_ = false;
    self->StopWatch();
    // A handshake cut short by the stall timer or by Close ends here, not in the close handler.
    if (self->closed_ && !error) error = asio::error::timed_out;
    if (error) {
      self->Close();
      return started(error);
    }
    started({});
    if (!self->closed_) self->ReadMore();
  });
}

void PeerLink::Rebind(FrameHandler onFrame, CloseHandler onClosed) {
  onFrame_ = std::move(onFrame);
  onClosed_ = std::move(onClosed);
}

void PeerLink::SetLimits(Limits limits) {
  limits_ = limits;
  decoder_.SetCap(limits.maxFrameBytes);
}

void PeerLink::Send(FrameKind kind, std::string_view payload) {
  if (closed_ || closeWhenWritten_ || overflowed_) return;
  std::string frame = EncodeFrame(kind, payload);
  // The bound counts whole encoded frames, the one being written included: with a cap of 4096
  // bytes it is 4 * 4096 = 16384, and a frame that would take the queue past that is dropped.
  if (outboxBytes_ + frame.size() > kOutboxFrames * limits_.maxFrameBytes) {
    // Failing here would run the close handler inside the caller, which may be walking the
    // players; the failure waits until it is done.
    overflowed_ = true;
    asio::post(stream_.get_executor(),
               [self = shared_from_this()] { self->Fail("the peer does not read its frames"); });
    return;
  }
  outboxBytes_ += frame.size();
  outbox_.push_back(std::move(frame));
  // With a write under way, OnWritten gets to this frame in its turn; a second write at the same
  // time could mix the bytes of two frames.
  if (!writing_) WriteNext();
}

void PeerLink::SendAndClose(FrameKind kind, std::string_view payload) {
  Send(kind, payload);
  // Raised after Send, which refuses frames once the flag is up; WriteNext closes the link when it
  // finds the outbox empty.
  closeWhenWritten_ = true;
}

void PeerLink::AwaitFrame() {
  awaitingFrame_ = true;
  WatchForStall();
}

void PeerLink::StopAwaiting() {
  awaitingFrame_ = false;
  // The same timer guards a half-read frame and a pause, so it stops only when neither is under
  // way.
  if (!decoder_.MidFrame() && !readPaused_) StopWatch();
}

void PeerLink::PauseReading() {
  if (closed_ || readPaused_) return;
  readPaused_ = true;
  // From now on the stall timer measures the pause.
  StopWatch();
  WatchForStall();
}

void PeerLink::ResumeReading() {
  if (closed_ || !readPaused_) return;
  readPaused_ = false;
  StopWatch();
  // A read begun before the pause may still be pending; its OnRead carries on by itself, and a
  // second read would share the same buffer.
  if (!reading_) KeepReading();
}

void PeerLink::Close() {
  if (closed_) return;
  // Set first: the handlers of the cancelled read and write still run later and return when they
  // see it.
  closed_ = true;
  StopWatch();
  StopWriteWatch();
  std::error_code ignored;
  stream_.next_layer().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  stream_.next_layer().close(ignored);
}

void PeerLink::ReadMore() {
  reading_ = true;
  auto onRead = [self = shared_from_this()](std::error_code error, std::size_t count) { self->OnRead(error, count); };
  if (secure_)
    stream_.async_read_some(asio::buffer(readBuffer_), std::move(onRead));
  else
    stream_.next_layer().async_read_some(asio::buffer(readBuffer_), std::move(onRead));
}

void PeerLink::OnRead(std::error_code error, std::size_t count) {
  reading_ = false;
  if (closed_) return;
  if (error) return Fail(error == asio::error::eof ? "the connection was closed" : error.message());
  decoder_.Append(std::string_view(readBuffer_.data(), count));
  while (std::optional<SessionFrame> frame = decoder_.Next()) {
    awaitingFrame_ = false;
    // A copy: the handler may rebind the link while it runs.
    const FrameHandler handler = onFrame_;
    handler(shared_from_this(), std::move(*frame));
    if (closed_) return;
  }
  if (decoder_.Failed()) return Fail(decoder_.Error());
  // A paused link is watched by the pause's timer.
  if (!readPaused_) KeepReading();
}

void PeerLink::KeepReading() {
  if (decoder_.MidFrame() || awaitingFrame_)
    WatchForStall();
  else
    StopWatch();
  ReadMore();
}

void PeerLink::WriteNext() {
  if (outbox_.empty()) {
    writing_ = false;
    StopWriteWatch();
    if (closeWhenWritten_) Close();
    return;
  }
  writing_ = true;
  WatchWrite();
  auto onWritten = [self = shared_from_this()](std::error_code error, std::size_t) { self->OnWritten(error); };
  if (secure_)
    asio::async_write(stream_, asio::buffer(outbox_.front()), std::move(onWritten));
  else
    asio::async_write(stream_.next_layer(), asio::buffer(outbox_.front()), std::move(onWritten));
}

void PeerLink::OnWritten(std::error_code error) {
  if (closed_) return;
  if (error) return Fail(error.message());
  // The frame stays in the outbox until now because async_write sends straight from its memory.
  outboxBytes_ -= outbox_.front().size();
  outbox_.pop_front();
  WriteNext();
}

void PeerLink::Fail(const std::string& reason) {
  if (closed_) return;
  Close();
  // Taken out before it runs, so that the failure is told once whatever the handler does to the
  // link.
  const CloseHandler handler = std::exchange(onClosed_, nullptr);
  onFrame_ = nullptr;
  if (handler) handler(shared_from_this(), reason);
}

void PeerLink::WatchForStall() {
  // A watch already running keeps its deadline, so a peer that sends a frame byte by byte gains no
  // time.
  if (watching_ || closed_) return;
  watching_ = true;
  const unsigned generation = ++watchGeneration_;
  stallTimer_.expires_after(std::chrono::milliseconds(limits_.frameTimeoutMs));
  stallTimer_.async_wait([self = shared_from_this(), generation](std::error_code error) {
    if (error || !self->watching_ || generation != self->watchGeneration_) return;
    self->watching_ = false;
    if (self->handshaking_)
      self->Close();
    else
      self->Fail(self->readPaused_ ? "the texts it sent were not taken in time" : "no whole frame in time");
  });
}

void PeerLink::StopWatch() {
  if (!watching_) return;
  watching_ = false;
  // Cancelling cannot recall an expiry already queued to run; the new generation makes that one
  // return without effect.
  ++watchGeneration_;
  stallTimer_.cancel();
}

void PeerLink::WatchWrite() {
  const unsigned generation = ++writeGeneration_;
  // Setting the expiry cancels the wait for the frame before, so each frame gets a whole time-out
  // of its own.
  writeTimer_.expires_after(std::chrono::milliseconds(limits_.frameTimeoutMs));
  writeTimer_.async_wait([self = shared_from_this(), generation](std::error_code error) {
    if (error || generation != self->writeGeneration_) return;
    self->Fail("the peer took no frame in time");
  });
}

void PeerLink::StopWriteWatch() {
  ++writeGeneration_;
  writeTimer_.cancel();
}
