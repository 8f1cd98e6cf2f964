#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The kinds of frame the computers of a network session exchange (docs/formats/network-session.md).
enum class FrameKind : char {
  FindSession = 'E',   // a caller asks whether a session of this game runs here
  SessionFound = 'S',  // the host answers with the session's name
  Join = 'J',          // a caller asks the host to admit it
  Welcome = 'W',       // the host admits it: its id and every player already in the session
  Refused = 'R',       // the host refuses a search or a join, with the reason
  Hello = 'H',         // a player introduces itself on a link to another player
  Newcomer = 'N',      // the host tells the players whom it admitted, before the newcomer says hello
  HostMoved = 'M',     // a newly elected host tells the players, before anything else it sends
  Text = 'T',          // a text for the player at the other end
};

// The kind named by a frame's kind byte; none for a byte no frame kind uses.
std::optional<FrameKind> FrameKindOf(char byte);

// One frame as read from a link.
struct SessionFrame {
  FrameKind kind = FrameKind::Text;
  std::string payload;
};

// Bytes of a frame's length prefix: a 32-bit big-endian count of the bytes that follow it
// (the kind byte and the payload).
inline constexpr std::size_t kFrameLengthBytes = 4;

// The cap on the first frame of an accepted connection (a search, a join or a hello, all far
// smaller), until the computer at the other end is admitted as a player.
inline constexpr std::size_t kMaxFirstFrameBytes = 4096;

// The frame as sent: length prefix, kind byte, payload.
std::string EncodeFrame(FrameKind kind, std::string_view payload);
