#pragma once

#include <cstddef>
#include <string_view>

// The lines of a text, each without its line end, counted from 1. A last line without a
// line end is a line; a text that ends with a line end has no empty line after it.
class TextLines {
public:
  explicit TextLines(std::string_view text) : rest_(text) {}

  // The next line; false at the end of the text.
  bool Next(std::string_view& line);
  // The number of the line Next gave last; 0 before the first.
  std::size_t Number() const { return number_; }

private:
  std::string_view rest_;
  std::size_t number_ = 0;
};
