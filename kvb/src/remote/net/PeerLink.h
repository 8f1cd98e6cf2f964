#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include <asio/ip/tcp.hpp>
#include <asio/ssl/context.hpp>
#include <asio/ssl/stream.hpp>
#include <asio/steady_timer.hpp>

#include "kvb/src/remote/net/FrameDecoder.h"
#include "kvb/src/remote/net/SessionFrame.h"

// One connection between two computers of a session, over plain TCP or TLS. It runs on the
// session's thread alone: sends are queued and written in order, frames are read and handed
// to the frame handler as they become whole. A failure (the peer closed or dropped the
// connection, sent a bad frame, or stalled inside a frame, during the handshake or while a
// frame is awaited for longer than the frame time-out; or it stopped reading: a frame it was
// sent stays unwritten for longer than the frame time-out, or the frames queued for it pass
// kOutboxFrames times the frame cap; or its reading was paused for longer than the frame
// time-out) closes the link and calls the close handler once with the reason; Close closes it
// without a call.
class PeerLink : public std::enable_shared_from_this<PeerLink> {
public:
  using FrameHandler = std::function<void(const std::shared_ptr<PeerLink>&, SessionFrame)>;
  using CloseHandler = std::function<void(const std::shared_ptr<PeerLink>&, const std::string& reason)>;
  using StartHandler = std::function<void(std::error_code)>;

  // How many frames of the largest size may wait to be written to a peer.
  static constexpr std::size_t kOutboxFrames = 4;

  struct Limits {
    std::size_t maxFrameBytes;
    unsigned frameTimeoutMs;
  };

  // secure: run TLS over the socket with the context's key.
  PeerLink(asio::ip::tcp::socket socket, asio::ssl::context& tls, bool secure, Limits limits);

  // Shakes hands (with TLS) as the given side, reports the result to started and, on success,
  // reads frames until the link closes.
  void Start(asio::ssl::stream_base::handshake_type side, StartHandler started, FrameHandler onFrame,
             CloseHandler onClosed);
  // Hands the link's later frames and its failure to other handlers.
  void Rebind(FrameHandler onFrame, CloseHandler onClosed);
  // Caps the frames read from now on and the queue of frames to send, and times the next wait.
  void SetLimits(Limits limits);

  // Queues a frame; it is written after every frame queued before it. A frame beyond the
  // queue's bound is dropped and the link fails once the caller is done.
  void Send(FrameKind kind, std::string_view payload);
  // Queues a last frame and closes the link once it is written.
  void SendAndClose(FrameKind kind, std::string_view payload);
  // Asks for a frame within the frame time-out: a link that sends none is dropped.
  void AwaitFrame();
  // No frame is due any more (unless one is under way).
  void StopAwaiting();
  // Reads nothing more from the peer (the frames already read are still handed on) until
  // ResumeReading; a link still paused after the frame time-out fails.
  void PauseReading();
  void ResumeReading();
  void Close();

  bool Open() const { return !closed_; }
  asio::ip::address RemoteAddress() const { return remoteAddress_; }

  // The player at the other end, 0 until the session knows who it is.
  std::uint32_t playerId = 0;

private:
  void ReadMore();
  // Reads on, watching for a stall while a frame is under way or awaited.
  void KeepReading();
  void OnRead(std::error_code error, std::size_t count);
  void WriteNext();
  void OnWritten(std::error_code error);
  void Fail(const std::string& reason);
  // Arms the stall timer while a frame is due (handshake, awaited frame, part of a frame read).
  void WatchForStall();
  void StopWatch();
  // Arms the write timer for the frame being written; a peer that takes none in time is dropped.
  void WatchWrite();
  void StopWriteWatch();

  asio::ssl::stream<asio::ip::tcp::socket> stream_;
  bool secure_;
  Limits limits_;
  asio::ip::address remoteAddress_;
  asio::steady_timer stallTimer_;
  bool watching_ = false;
  unsigned watchGeneration_ = 0;  // tells a stale expiry from the current watch
  bool handshaking_ = false;
  bool awaitingFrame_ = false;
  bool reading_ = false;  // a read is under way
  bool readPaused_ = false;
  FrameDecoder decoder_;
  std::array<char, 64 * 1024> readBuffer_{};
  std::deque<std::string> outbox_;
  std::size_t outboxBytes_ = 0;
  bool overflowed_ = false;
  asio::steady_timer writeTimer_;
  unsigned writeGeneration_ = 0;  // tells a stale expiry from the current write
  bool writing_ = false;
  bool closeWhenWritten_ = false;
  bool closed_ = false;
  FrameHandler onFrame_;
  CloseHandler onClosed_;
};
