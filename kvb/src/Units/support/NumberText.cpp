/*
 * Turns text from game files into numbers, refusing bad input instead of bending it.
 * ParseIntInRange words its refusals for messages, NumberScanner consumes a text from the front,
 * and ReadUnsignedField takes one field from a stream.
 */
#include "kvb/src/Units/support/NumberText.h"

#include <istream>

#include "common/addons/MessageNames.h"

std::optional<int> ParseIntInRange(std::string_view text, int low, int high, std::string& why) {
  const std::string quoted = QuotedName(text);
  const std::optional<int> value = ParseNumber<int>(text);
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  if (!value) {
    why = quoted + " is not a whole number from " + range;
    return std::nullopt;
  }
  if (*value < low || *value > high) {
    why = quoted + " is outside " + range;
    return std::nullopt;
  }
  return value;
}

bool NumberScanner::Number(int& value) {
  const char* begin = rest_.data();
  // Parsing stops at the first character that does not fit the number. In "1-4" the first call
  // reads 1; OneOf must step over the dash, or the next call reads -4.
  const auto [end, status] = std::from_chars(begin, begin + rest_.size(), value);
  if (status != std::errc()) return false;
  rest_.remove_prefix(static_cast<std::size_t>(end - begin));
  ++numbersRead_;
  return true;
}

bool NumberScanner::OneOf(std::string_view characters) {
  if (rest_.empty() || characters.find(rest_.front()) == std::string_view::npos) return false;
  rest_.remove_prefix(1);
  return true;
}

std::istream& ReadUnsignedField(std::istream& in, std::uint32_t& field) {
  // Stream extraction accepts a minus sign for unsigned types, and "-1" would arrive as
  // 4294967295.
  if ((in >> std::ws).peek() == '-') {
    in.setstate(std::ios::failbit);
    return in;
  }
  std::uint32_t value = 0;
  if (in >> value) field = value;
  return in;
}
