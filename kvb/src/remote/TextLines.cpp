/*
 * Cuts a text into lines by moving a view forward, without copying any characters.
 */
#include "kvb/src/remote/TextLines.h"

bool TextLines::Next(std::string_view& line) {
  if (rest_.empty()) return false;
  const std::size_t end = rest_.find('\n');
  line = rest_.substr(0, end);
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
  ++number_;
  return true;
}
