#pragma once

#include <cstddef>
#include <string_view>

// This game's sessions name it in every search, join and introduction, and its password keys
// are salted with it: another program's sessions are never taken for this game's.
inline constexpr std::string_view kSessionGameId = "{856376B5-F494-410D-ACF5-5DF2E7B5BE9C}";

// The most players a session holds, the host included; the game's player lists hold as many.
inline constexpr std::size_t kMaxSessionPlayers = 16;
// How many connections per player of the cap a computer keeps open before they say what they
// want (or, for a newcomer's hello, before the host announced it); it closes any more at once.
inline constexpr std::size_t kIntroductionsPerPlayer = 2;
// How many of those may come from one address: one computer holding silent connections leaves
// room for the others.
inline constexpr std::size_t kIntroductionsPerAddress = 4;
// The bytes of the random token the host gives an admitted caller; the caller's hellos carry it.
inline constexpr std::size_t kSessionTokenBytes = 16;
// The longest player name another computer sees; longer names are cut. The game's messages
// bound names by the same length.
inline constexpr std::size_t kMaxPlayerNameBytes = 79;
// The longest session name a search answers with.
inline constexpr std::size_t kMaxSessionNameBytes = 255;
// The longest address or refusal text in a frame.
inline constexpr std::size_t kMaxAddressBytes = 64;
inline constexpr std::size_t kMaxReasonBytes = 255;
