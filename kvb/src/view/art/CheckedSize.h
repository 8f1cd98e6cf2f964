#pragma once

#include <cstdint>

// Size arithmetic for pictures read from files: each answer is false when the value would
// not fit, so that no allocation is ever sized from a wrapped number.

// Bytes in one pixel row padded to four bytes; false for a width that is not positive, a
// bit count of 0, or a row longer than 32 bits can count.
bool RowStride(std::int32_t width, std::uint32_t bitsPerPixel, std::uint32_t& stride);
// stride x rows; false for no rows or when the product does not fit.
bool PixelBytes(std::uint32_t stride, std::uint64_t rows, std::uint64_t& bytes);
bool AddSizes(std::uint64_t a, std::uint64_t b, std::uint64_t& sum);
bool NarrowSize(std::uint64_t value, std::uint32_t& narrow);
