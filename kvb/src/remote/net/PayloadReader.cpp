/*
 * Decodes big-endian numbers and length-prefixed strings from a borrowed view. Take alone consumes
 * bytes, so a short read leaves them in place.
 */
#include "kvb/src/remote/net/PayloadReader.h"

std::optional<std::string_view> PayloadReader::Take(std::size_t count) {
  if (failed_ || bytes_.size() < count) {
    failed_ = true;
    return std::nullopt;
  }
  const std::string_view taken = bytes_.substr(0, count);
  bytes_.remove_prefix(count);
  return taken;
}

std::optional<std::uint32_t> PayloadReader::Number() {
  const std::optional<std::string_view> bytes = Take(4);
  if (!bytes) return std::nullopt;
  std::uint32_t value = 0;
  // Without the unsigned cast, a byte of 0x80 or more could sign-extend over the higher bits; 00
  // 00 01 02 gives 258.
  for (const char byte : *bytes) value = (value << 8) | static_cast<unsigned char>(byte);
  return value;
}

std::optional<std::string> PayloadReader::String(std::size_t maxBytes) {
  const std::optional<std::uint32_t> size = Number();
  if (!size) return std::nullopt;
  if (*size > maxBytes) {
    failed_ = true;
    return std::nullopt;
  }
  const std::optional<std::string_view> bytes = Take(*size);
  if (!bytes) return std::nullopt;
  return std::string(*bytes);
}
