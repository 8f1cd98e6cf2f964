/*
 * Scans the text for whole numbers, then picks one of them and an edge value from the same seeded
 * generator and splices the value in place, so the same input and seed give the same result.
 */
#include "tests/fuzz/NumberMutator.h"

#include <cctype>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kEdges[] = {"-2147483648", "2147483647", "-1", "0", "32767", "65535", "99999999"};

bool IsDigit(std::uint8_t c) { return std::isdigit(c) != 0; }

// Where each whole number of the text starts and ends: digits with an optional leading
// minus sign, between blanks or the ends of the text.
std::vector<std::pair<std::size_t, std::size_t>> Numbers(const std::uint8_t* data, std::size_t size) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  std::size_t i = 0;
  while (i < size) {
    const bool starts = i == 0 || std::isspace(data[i - 1]);
    std::size_t end = i + (data[i] == '-' ? 1 : 0);
    const std::size_t digits = end;
    while (end < size && IsDigit(data[end])) ++end;
    // The text "5 -12 x7" gives (0,1) and (2,5); the 7 is skipped because no blank stands before
    // it.
    if (starts && end > digits && (end == size || std::isspace(data[end]))) {
      found.emplace_back(i, end);
      i = end;
    } else {
      ++i;
    }
  }
  return found;
}

}  // namespace

std::size_t ReplaceOneNumber(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
  const auto numbers = Numbers(data, size);
  if (numbers.empty()) return 0;
  std::minstd_rand random(seed);
  const auto [begin, end] = numbers[random() % numbers.size()];
  const std::string_view edge = kEdges[random() % std::size(kEdges)];
  const std::size_t newSize = size - (end - begin) + edge.size();
  // Checked before the first write, so a refusal leaves the data as it was.
  if (newSize > maxSize) return 0;
  // The tail moves first, before a longer value could overwrite it; the ranges may overlap, hence
  // memmove.
  std::memmove(data + begin + edge.size(), data + end, size - end);
  std::memcpy(data + begin, edge.data(), edge.size());
  return newSize;
}
