/*
 * Copies the text character by character, testing each blank against the last one kept, so "a \n
 * b" becomes "a b".
 */
#include "kvb/src/Ai/move/StepLogText.h"

std::string StepLogText(const CharString& stepText) {
  std::string line;
  for (const char c : stepText.str()) {
    if (c == '\n' || c == '\r') continue;
    if (c == ' ' && !line.empty() && line.back() == ' ') continue;
    line.push_back(c);
  }
  return line;
}
