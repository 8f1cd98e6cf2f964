/*
 * Turns a side number and a game state into one XORed block of bytes and back. Both directions use
 * the same XOR, since applying a key twice restores the bytes. Reading goes from size to stream
 * state, key, text check and side line, and the first failure sets the reason.
 */
#include "kvb/src/remote/NetworkBattleSection.h"

#include <algorithm>
#include <istream>

#include "kvb/src/remote/BoundedRead.h"
#include "kvb/src/remote/TurnFile.h"

namespace {

void XorWithKey(std::string& bytes, std::string_view key) {
  // An empty key would make the remainder below divide by zero.
  if (key.empty()) return;
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
}

bool IsText(char c) {
  // Where char is signed, bytes from 128 up are negative and would fail the comparison with 32
  // without this cast.
  const auto code = static_cast<unsigned char>(c);
  return (code >= 32 && code != 127) || (code >= '\t' && code <= '\r');
}

}  // namespace

std::string EncipherNetworkBattle(int localSide, std::string_view gameState, std::string_view key) {
  std::string bytes = std::to_string(localSide) + '\n';
  bytes.append(gameState);
  XorWithKey(bytes, key);
  return bytes;
}

std::optional<NetworkBattle> DecipherNetworkBattle(std::istream& in, std::string_view key, std::string& why) {
  std::optional<std::string> bytes = ReadAtMost(in, kMaxTurnFileSize);
  if (!bytes) {
    why = "the battle is larger than " + std::to_string(kMaxTurnFileSize) + " bytes";
    return std::nullopt;
  }
  if (in.bad()) {
    why = "the battle could not be read";
    return std::nullopt;
  }
  XorWithKey(*bytes, key);
  // Runs before the side line is parsed, so a wrong key is reported as such and not as a bad side.
  // The offset in the message counts from 0.
  if (const auto noText = std::find_if_not(bytes->begin(), bytes->end(), IsText); noText != bytes->end()) {
    why = "byte " + std::to_string(noText - bytes->begin()) + " is no text: the network key is wrong";
    return std::nullopt;
  }
  const std::size_t lineEnd = bytes->find('\n');
  const std::string_view sideLine = std::string_view(*bytes).substr(0, lineEnd);
  // The match is exact: "01" is refused, and so is a lone "1" without a line end.
  if (lineEnd == std::string::npos || (sideLine != "0" && sideLine != "1")) {
    why = "line 1: the side is not 0 or 1";
    return std::nullopt;
  }
  return NetworkBattle{sideLine == "1" ? 1 : 0, bytes->substr(lineEnd + 1)};
}
