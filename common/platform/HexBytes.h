#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Bytes written as text, two lower-case hexadecimal digits a byte, as settings and files
// keep salts, vectors and hashes.

std::string BytesToHex(std::span<const std::uint8_t> bytes);

// The bytes of a text of hexadecimal digit pairs (either case); nullopt for an empty text,
// an odd number of digits or any other character.
std::optional<std::vector<std::uint8_t>> HexToBytes(std::string_view text);
