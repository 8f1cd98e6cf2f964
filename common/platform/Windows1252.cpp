/*
 * Converts between Windows-1252 bytes and UTF-8 one character at a time, with the code point as
 * the middle step. Encoding maps a byte through CharacterOf and appends it with AppendUtf8;
 * decoding takes characters off the front of the view with NextCharacter and maps them through
 * ByteOf, giving up at the first failure. Both directions use the same table, so they stay inverse
 * to each other.
 */
#include "common/platform/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The characters of bytes 0x80 to 0x9F; every other byte is the character of its number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CharacterOf(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char32_t{byte};
}

// Searches the table backwards: U+20AC at index 0 gives byte 0x80. U+0080 itself is not in the
// table, so it has no byte.
std::optional<unsigned char> ByteOf(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return static_cast<unsigned char>(character);
  const auto found = std::find(kHighControls.begin(), kHighControls.end(), character);
  if (found == kHighControls.end()) return std::nullopt;
  return static_cast<unsigned char>(0x80 + (found - kHighControls.begin()));
}

// Three bytes are the longest form needed, as the table holds nothing above U+FFFF: U+20AC becomes
// E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next character of a UTF-8 text, stepping over it; nothing for a broken sequence.
// Only characters below U+10000 are needed: the code page has no others.
std::optional<char32_t> NextCharacter(std::string_view& text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The text must not be empty here; the loop in Utf8ToWindows1252 ensures it.
  const unsigned char lead = byte(0);
  const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
  if (length == 0 || text.size() < length) return std::nullopt;
  char32_t c = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // Refuses a character written longer than necessary: C1 81 would decode to 0x41, which is below
  // 0x80 and belongs in one byte.
  const char32_t shortest = length == 1 ? 0 : length == 2 ? 0x80 : 0x800;
  if (c < shortest) return std::nullopt;
  text.remove_prefix(length);
  return c;
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size() + bytes.size() / 2);
  for (const char byte : bytes) AppendUtf8(utf8, CharacterOf(static_cast<unsigned char>(byte)));
  return utf8;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8) {
  std::string bytes;
  while (!utf8.empty()) {
    const std::optional<char32_t> character = NextCharacter(utf8);
    if (!character) return std::nullopt;
    const std::optional<unsigned char> byte = ByteOf(*character);
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
  }
  return bytes;
}
