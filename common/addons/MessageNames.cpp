/*
 * Shortens long names for messages by joining their first and last bytes around a mark, moving
 * both cuts outward to whole UTF-8 characters.
 */
#include "common/addons/MessageNames.h"

namespace {

constexpr std::string_view kCutMark = "...";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string ShownName(std::string_view name) {
  if (name.size() <= kMaxShownNameLength) return std::string(name);
  // (120 - 3) / 2 gives 58 bytes at each end, so a cut name has at most 119.
  const std::size_t kept = (kMaxShownNameLength - kCutMark.size()) / 2;
  std::size_t headEnd = kept;
  while (headEnd > 0 && IsContinuationByte(name[headEnd])) --headEnd;
  std::size_t tailStart = name.size() - kept;
  while (tailStart < name.size() && IsContinuationByte(name[tailStart])) ++tailStart;
  std::string shown(name.substr(0, headEnd));
  shown += kCutMark;
  shown += name.substr(tailStart);
  return shown;
}

std::string QuotedName(std::string_view name) { return '"' + ShownName(name) + '"'; }
