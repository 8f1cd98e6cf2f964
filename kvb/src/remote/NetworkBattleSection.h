#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// The battle section of network battle files: the local side as a decimal number, a line
// end and the game state, each byte XORed with the network key's bytes repeated; exactly the
// text's bytes, no terminator. An empty key leaves the text plain.

// The section's bytes.
std::string EncipherNetworkBattle(int localSide, std::string_view gameState, std::string_view key);

struct NetworkBattle {
  int localSide = 0;
  std::string gameState;
};

// The section read back, or nullopt with the reason. The deciphered bytes must all be text
// (printable, white space, or the letters of 128 and up that names may hold), else the key
// is wrong; the first line must be side 0 or 1; the section is bounded by the turn files'
// size. Reading changes no game: the caller reads the game state.
std::optional<NetworkBattle> DecipherNetworkBattle(std::istream& in, std::string_view key, std::string& why);
