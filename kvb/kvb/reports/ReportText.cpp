/*
 * Copies report text into window line form piece by piece within a limit: at capacity 5, "abcd"
 * followed by a line feed and "ef" yields "abcd", since the pair would need 6.
 */
#include "kvb/kvb/reports/ReportText.h"

#include <algorithm>

std::string ReportWindowText(std::string_view text, std::size_t capacity) {
  std::string lines;
  lines.reserve(std::min(text.size() * 2, capacity));
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool lineFeed = text[i] == '\n';
    if (lineFeed && i + 1 == text.size()) break;
    const std::string_view piece = lineFeed ? std::string_view("\r\n") : text.substr(i, 1);
    if (lines.size() + piece.size() > capacity) break;
    lines += piece;
  }
  return lines;
}
