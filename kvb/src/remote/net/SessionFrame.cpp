/*
 * Turns frame kinds into bytes and back: EncodeFrame writes length, kind and payload, and
 * FrameKindOf checks a kind byte.
 */
#include "kvb/src/remote/net/SessionFrame.h"

std::optional<FrameKind> FrameKindOf(char byte) {
  switch (static_cast<FrameKind>(byte)) {
    case FrameKind::FindSession:
    case FrameKind::SessionFound:
    case FrameKind::Join:
    case FrameKind::Welcome:
    case FrameKind::Refused:
    case FrameKind::Hello:
    case FrameKind::Newcomer:
    case FrameKind::HostMoved:
    case FrameKind::Text: return static_cast<FrameKind>(byte);
  }
  return std::nullopt;
}

std::string EncodeFrame(FrameKind kind, std::string_view payload) {
  // The length counts the kind byte but not itself: the payload "abc" gives 00 00 00 04, the kind,
  // then abc, 8 bytes in all.
  const auto length = static_cast<std::uint32_t>(payload.size() + 1);
  std::string frame;
  frame.reserve(kFrameLengthBytes + length);
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((length >> shift) & 0xFF));
  frame.push_back(static_cast<char>(kind));
  frame.append(payload);
  return frame;
}
