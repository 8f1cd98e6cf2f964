#include "kvb/src/view/art/PictureHeader.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>

namespace {

constexpr std::size_t kHeaderBytes = 26;
using Header = std::array<unsigned char, kHeaderBytes>;

std::uint32_t BigEndian32(const Header& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
         bytes[at + 3];
}

std::uint32_t LittleEndian32(const Header& bytes, std::size_t at) {
  return std::uint32_t{bytes[at + 3]} << 24 | std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 1]} << 8 |
         bytes[at];
}

// A PNG starts with its signature and then the IHDR chunk: width and height, big-endian.
std::optional<int> PngHeight(const Header& bytes) {
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) return std::nullopt;
  if (std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  const std::uint32_t height = BigEndian32(bytes, 20);
  if (height > 0x7fffffff) return std::nullopt;
  return static_cast<int>(height);
}

// A BMP's file header is followed by its info header: the old 12-byte form holds 16-bit
// sizes, every later form 32-bit ones, the height negative for a picture stored top row first.
std::optional<int> BmpHeight(const Header& bytes) {
  if (bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  const std::uint32_t infoSize = LittleEndian32(bytes, 14);
  if (infoSize == 12) return bytes[20] | bytes[21] << 8;
  if (infoSize < 40) return std::nullopt;
  const auto height = static_cast<std::int32_t>(LittleEndian32(bytes, 22));
  if (height == INT32_MIN) return std::nullopt;
  return std::abs(height);
}

}  // namespace

std::optional<int> PictureHeight(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return PictureHeight(file);
}

std::optional<int> PictureHeight(std::istream& in) {
  Header bytes{};
  if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return std::nullopt;
  if (auto height = PngHeight(bytes)) return height;
  return BmpHeight(bytes);
}
