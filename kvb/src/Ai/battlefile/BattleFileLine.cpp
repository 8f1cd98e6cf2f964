/*
 * Copies one line out of the file character by character, peeking first so that the line end stays
 * unread until Accept.
 */
#include "kvb/src/Ai/battlefile/BattleFileLine.h"

#include <istream>

bool BattleFileLine::Take(std::string& reason) {
  std::string text;
  for (auto c = file_.peek(); c != std::char_traits<char>::eof() && c != '\n'; c = file_.peek()) {
    if (text.size() == kMaxLength) {
      reason = "the line is longer than " + std::to_string(kMaxLength) + " characters";
      return false;
    }
    text.push_back(static_cast<char>(file_.get()));
  }
  // Replacing the text does not reset the stream's state, so flags left by an earlier line would
  // block reading.
  words_.clear();
  words_.str(text);
  words_.imbue(file_.getloc());
  return true;
}

bool BattleFileLine::IsUsedUp() { return !words_.fail() && (words_ >> std::ws).eof(); }

void BattleFileLine::Accept() {
  if (!file_.eof() && file_.peek() == '\n') file_.get();
}
