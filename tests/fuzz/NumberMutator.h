#pragma once

#include <cstddef>
#include <cstdint>

// A mutation for text files of whole numbers: one number of the text, chosen by the seed,
// becomes a number at the edge of what the reader's fields hold, so that values which
// read cleanly reach the rules that use them. Returns the new size, or 0 (the data
// unchanged) when the text holds no number or the result would pass maxSize.
std::size_t ReplaceOneNumber(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed);
