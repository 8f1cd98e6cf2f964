/*
 * Size arithmetic done in 64 bits, with each result tested before it is stored, so an output
 * argument keeps its old value when the answer is false.
 */
#include "kvb/src/view/art/CheckedSize.h"

#include <limits>

bool RowStride(std::int32_t width, std::uint32_t bitsPerPixel, std::uint32_t& stride) {
  if (width <= 0 || bitsPerPixel == 0) return false;
  const std::uint64_t bits = static_cast<std::uint64_t>(width) * bitsPerPixel;
  // Rounds up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, 12
  // bytes.
  const std::uint64_t bytes = (bits + 31) / 32 * 4;
  return NarrowSize(bytes, stride);
}

bool PixelBytes(std::uint32_t stride, std::uint64_t rows, std::uint64_t& bytes) {
  if (rows == 0) return false;
  if (stride != 0 && rows > std::numeric_limits<std::uint64_t>::max() / stride) return false;
  bytes = rows * stride;
  return true;
}

bool AddSizes(std::uint64_t a, std::uint64_t b, std::uint64_t& sum) {
  if (a > std::numeric_limits<std::uint64_t>::max() - b) return false;
  sum = a + b;
  return true;
}

bool NarrowSize(std::uint64_t value, std::uint32_t& narrow) {
  if (value > std::numeric_limits<std::uint32_t>::max()) return false;
  narrow = static_cast<std::uint32_t>(value);
  return true;
}
