/*
 * Shifts printable characters by a running key and wraps them within the 95 printable codes.
 * Encode keeps printable characters printable, so Decode skips the same bytes and draws the same
 * key values in the same order.
 */
#include "kvb/src/remote/PbemScrambler.h"

#include <algorithm>

namespace {

constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 126;
constexpr int kPrintableCount = kLastPrintable - kFirstPrintable + 1;
// '_' shifts by the value of the character after it.
constexpr int kUnderscoreShift = 96;

bool IsScrambled(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= kFirstPrintable && code <= kLastPrintable;
}

}  // namespace

bool PbemScrambler::IsUsableKey(std::string_view key) { return std::all_of(key.begin(), key.end(), IsScrambled); }

bool PbemScrambler::SetKey(std::string_view key) {
  if (!IsUsableKey(key)) return false;
  key_ = key;
  position_ = 0;
  return true;
}

int PbemScrambler::NextKeyValue() {
  if (position_ >= key_.size()) {
    position_ = 0;
    return 0;
  }
  const char c = key_[position_++];
  // The code of '_' is 95, a full turn of the range that would change nothing; 96 moves a
  // character by one.
  return c == '_' ? kUnderscoreShift : c;
}

std::string PbemScrambler::Encode(std::string_view text) {
  std::string out(text);
  if (key_.empty()) return out;
  for (char& c : out) {
    if (!IsScrambled(c)) continue;
    int shifted = c + NextKeyValue();
    // 'z' (122) with key 'A' (65) gives 187, and 155 % 95 + 32 = 92.
    if (shifted > kLastPrintable) shifted = (shifted - kFirstPrintable) % kPrintableCount + kFirstPrintable;
    c = static_cast<char>(shifted);
  }
  return out;
}

void PbemScrambler::Decode(std::string& text) {
  if (key_.empty()) return;
  for (char& c : text) {
    if (!IsScrambled(c)) continue;
    int shifted = c - NextKeyValue();
    // Undoes the wrap: 92 - 65 = 27, and 126 - 99 % 95 = 122, 'z' again.
    if (shifted < kFirstPrintable) shifted = kLastPrintable - (kLastPrintable - shifted) % kPrintableCount;
    c = static_cast<char>(shifted);
  }
}
