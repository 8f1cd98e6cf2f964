#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvb/src/remote/ActionSender.h"

// A network session that keeps every message it is given, with the player it went to (0:
// every other player), and delivers each; and the players it heard were entered into the game.
class AddressedTransport : public ActionTransport {
public:
  std::vector<std::pair<std::uint32_t, std::string>> sent;
  std::vector<std::uint32_t> entered;
  bool SendTo(std::uint32_t playerId, std::string_view message) override {
    sent.emplace_back(playerId, std::string(message));
    return true;
  }
  void EnteredGame(std::uint32_t playerId) override { entered.push_back(playerId); }
};
