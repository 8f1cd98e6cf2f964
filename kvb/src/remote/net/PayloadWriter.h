#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Builds a frame's payload from fields: a number as 32 bits big-endian, a string as its byte
// count (a number) followed by its bytes.
class PayloadWriter {
public:
  PayloadWriter& Number(std::uint32_t value);
  PayloadWriter& String(std::string_view value);
  const std::string& Bytes() const { return bytes_; }

private:
  std::string bytes_;
};
