#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads the fields PayloadWriter wrote, from bytes another computer sent: every read is
// checked against what is left, and a string against the longest the field may hold. A
// failed read answers none, and so does every read after it.
class PayloadReader {
public:
  explicit PayloadReader(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::uint32_t> Number();
  std::optional<std::string> String(std::size_t maxBytes);
  // True when every byte was read and no read failed.
  bool Finished() const { return !failed_ && bytes_.empty(); }

private:
  std::optional<std::string_view> Take(std::size_t count);

  std::string_view bytes_;
  bool failed_ = false;
};
