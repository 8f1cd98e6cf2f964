/*
 * Walks the label once, a flag marking where a word starts.
 */
#include "tests/support/CaseNames.h"

#include <cctype>

std::string CaseName(std::string_view label) {
  std::string name;
  bool wordStarts = true;
  for (const char c : label) {
    // isalnum and toupper need a non-negative value, which a plain char may not hold.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte)) {
      name += wordStarts ? static_cast<char>(std::toupper(byte)) : c;
      wordStarts = false;
    } else if (c != '\'') {
      wordStarts = true;
    }
  }
  return name;
}
