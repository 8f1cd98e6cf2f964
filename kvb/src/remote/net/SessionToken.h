#pragma once

#include <optional>
#include <string>
#include <string_view>

// The proof a newcomer carries to the other players that the host admitted it: the host draws
// a token from the system's cryptographic random source, hands it to the newcomer in its
// welcome and announces it to the players with the newcomer, and the newcomer's hellos carry it.
// None when the random source fails.
std::optional<std::string> NewSessionToken();

// Whether two tokens are the same, in a time that does not tell how much of them agreed.
bool SameSessionToken(std::string_view a, std::string_view b);
