#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Names and words read from a file, as an error text shows them. Files come from other
// players, so a name may be of any length: a long one is cut in its middle, keeping its
// start and its end (where a file name's extension is), and a message quotes it once.

// The longest name shown whole; a longer one keeps about half of this at each end.
inline constexpr std::size_t kMaxShownNameLength = 120;

// The name itself, or its start and end around "...". A cut never splits a character
// of UTF-8.
std::string ShownName(std::string_view name);

// The shown name in double quotes.
std::string QuotedName(std::string_view name);
