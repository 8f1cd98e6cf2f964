/*
 * Turns a byte stream into frames. Append buffers what was read and Next cuts one frame from
 * start_; one append may complete several, so Next has to be called until it returns nothing. A
 * failure empties the buffer and turns both into no-ops.
 */
#include "kvb/src/remote/net/FrameDecoder.h"

#include <cstdint>
#include <utility>

void FrameDecoder::Append(std::string_view bytes) {
  if (Failed()) return;
  // Bytes already handed out as frames are dropped before the buffer grows.
  if (start_ > 0) {
    // Erasing here and not in Next shifts the remaining bytes once per append, however many frames
    // were taken.
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(bytes);
}

// Next has already checked that the whole prefix is buffered.
std::optional<std::size_t> FrameDecoder::FrameLength() {
  std::uint32_t length = 0;
  // Most significant byte first: a prefix of zeros ending in 01 02 gives 258.
  for (std::size_t i = 0; i < kFrameLengthBytes; ++i)
    length = (length << 8) | static_cast<unsigned char>(buffer_[start_ + i]);
  if (length == 0) {
    Fail("a frame without a kind");
    return std::nullopt;
  }
  if (length > maxFrameBytes_) {
    Fail("a frame of " + std::to_string(length) + " bytes, above the cap of " + std::to_string(maxFrameBytes_));
    return std::nullopt;
  }
  return length;
}

std::optional<SessionFrame> FrameDecoder::Next() {
  if (Failed() || buffer_.size() - start_ < kFrameLengthBytes) return std::nullopt;
  const std::optional<std::size_t> length = FrameLength();
  // An incomplete frame leaves start_ alone, so the next call reads the same prefix again.
  if (!length || buffer_.size() - start_ - kFrameLengthBytes < *length) return std::nullopt;
  const std::size_t kindAt = start_ + kFrameLengthBytes;
  const std::optional<FrameKind> kind = FrameKindOf(buffer_[kindAt]);
  if (!kind) {
    Fail("a frame of unknown kind " + std::to_string(static_cast<unsigned char>(buffer_[kindAt])));
    return std::nullopt;
  }
  // The length counts the kind byte: 5 means a kind and 4 payload bytes. Zero was refused earlier,
  // so the subtraction cannot wrap.
  SessionFrame frame{*kind, buffer_.substr(kindAt + 1, *length - 1)};
  if (frame.kind == FrameKind::Text && frame.payload.find('\0') != std::string::npos) {
    Fail("a text holding a NUL byte");
    return std::nullopt;
  }
  start_ = kindAt + *length;
  return frame;
}

// The reason must not be empty, since Failed() tests the text.
void FrameDecoder::Fail(std::string why) {
  error_ = std::move(why);
  buffer_.clear();
  start_ = 0;
}
