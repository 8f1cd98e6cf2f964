#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kvb/src/remote/DecodedAction.h"

class Control;

// A message decoded whole, or why it could not be.
struct DecodeResult {
  std::optional<DecodedAction> action;
  std::string error;  // "field N: reason" when action is empty
};

// Reads and checks every field of the message (its opcode letter first) against the game,
// which does not change. The letter must name an opcode.
DecodeResult DecodeAction(std::string_view message, const Control& game);
