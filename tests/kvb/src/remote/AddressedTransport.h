#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvb/src/remote/ActionSender.h"

// A network session that keeps every message it is given, with the player it went to (0:
// every other player), and delivers each.
class AddressedTransport : public ActionTransport {
public:
  std::vector<std::pair<std::uint32_t, std::string>> sent;
  bool SendTo(std::uint32_t playerId, std::string_view message) override {
    sent.emplace_back(playerId, std::string(message));
    return true;
  }
};
