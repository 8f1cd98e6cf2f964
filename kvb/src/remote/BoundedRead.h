#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

// The stream's whole content, read in chunks; nullopt when it holds more than maxSize bytes,
// which are never all taken into memory.
std::optional<std::string> ReadAtMost(std::istream& in, std::size_t maxSize);
