#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "kvb/src/remote/net/SessionFrame.h"

// Cuts the bytes read from a link into frames. Bytes come in pieces of any size; a frame is
// handed out once it is whole. A length of zero or above the cap, an unknown kind or a text
// holding NUL makes the decoder fail for good: the link is then dropped, since nothing after
// a bad frame can be trusted to start a frame.
class FrameDecoder {
public:
  // maxFrameBytes caps the bytes after the length prefix.
  explicit FrameDecoder(std::size_t maxFrameBytes) : maxFrameBytes_(maxFrameBytes) {}

  // A frame not yet handed out is checked against the new cap.
  void SetCap(std::size_t maxFrameBytes) { maxFrameBytes_ = maxFrameBytes; }

  void Append(std::string_view bytes);
  // The next whole frame, if one is buffered and the stream is sound so far.
  std::optional<SessionFrame> Next();

  bool Failed() const { return !error_.empty(); }
  // Why the stream was refused; empty while it is sound.
  const std::string& Error() const { return error_; }
  // True while part of a frame has been read and the rest is awaited.
  bool MidFrame() const { return start_ < buffer_.size(); }

private:
  // The length prefix at the start of the buffered bytes; checked against the cap.
  std::optional<std::size_t> FrameLength();
  void Fail(std::string why);

  std::size_t maxFrameBytes_;
  std::string buffer_;
  std::size_t start_ = 0;  // where the next frame begins in buffer_
  std::string error_;
};
