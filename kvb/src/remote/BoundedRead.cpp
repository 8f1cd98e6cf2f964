/*
 * Reads a stream to its end in chunks, giving up once the text would pass maxSize.
 */
#include "kvb/src/remote/BoundedRead.h"

#include <istream>
#include <vector>

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

std::optional<std::string> ReadAtMost(std::istream& in, std::size_t maxSize) {
  std::string text;
  std::vector<char> chunk(kReadChunk);
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto taken = static_cast<std::size_t>(in.gcount());
    // With maxSize 100000, a full first chunk of 65536 leaves room for 34464 more.
    if (taken > maxSize - text.size()) return std::nullopt;
    text.append(chunk.data(), taken);
  }
  return text;
}
