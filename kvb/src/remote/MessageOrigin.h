#pragma once

#include <cstdint>

// Where a message came from: a player of the network session, as its connection names it,
// or a record of an action log, which comes from the log's owner.
struct MessageOrigin {
  bool fromLog = true;
  std::uint32_t playerId = 0;

  static MessageOrigin Log() { return {}; }
  static MessageOrigin Player(std::uint32_t id) { return {false, id}; }
};
