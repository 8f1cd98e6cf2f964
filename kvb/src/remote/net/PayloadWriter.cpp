/*
 * Appends fields to one growing buffer, most significant byte first: 258 becomes 00 00 01 02.
 * Calls can be chained.
 */
#include "kvb/src/remote/net/PayloadWriter.h"

PayloadWriter& PayloadWriter::Number(std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<char>((value >> shift) & 0xFF));
  return *this;
}

PayloadWriter& PayloadWriter::String(std::string_view value) {
  Number(static_cast<std::uint32_t>(value.size()));
  bytes_.append(value);
  return *this;
}
