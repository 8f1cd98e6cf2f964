#pragma once

#include <charconv>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Numbers written in the game's files. Scenario, battle and data files come from other
// players, so a number is taken only when the text is exactly that number and it fits:
// no leading blanks, no plus sign, no trailing characters, no silent wrap-around.

// The whole text as one number of the given type; nothing when it is anything else or
// does not fit.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A whole number from low to high inclusive. On refusal, why says what is wrong with
// the text, in words that follow the name of the field ("the holder ...").
std::optional<int> ParseIntInRange(std::string_view text, int low, int high, std::string& why);

// Reads one unsigned 32-bit field (a flag word, a percent weight) from a stream of blank-
// separated numbers. A minus sign fails the stream rather than wrap round to a large
// value; the field keeps its value when the read fails.
std::istream& ReadUnsignedField(std::istream& in, std::uint32_t& field);

// Walks a short text of numbers and punctuation ("1-4[5/2]"), one number or one
// character at a time. A number is an optional minus sign and decimal digits that fit
// in an int.
class NumberScanner {
public:
  explicit NumberScanner(std::string_view text) : rest_(text) {}

  // Reads the number at the cursor; false, with the cursor unmoved, when there is none
  // or it does not fit.
  bool Number(int& value);
  // Steps over one of the given characters; false when the cursor is at none of them.
  bool OneOf(std::string_view characters);
  bool AtEnd() const { return rest_.empty(); }
  // How many numbers were read so far.
  int NumbersRead() const { return numbersRead_; }

private:
  std::string_view rest_;
  int numbersRead_ = 0;
};
