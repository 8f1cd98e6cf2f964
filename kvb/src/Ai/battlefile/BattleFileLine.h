#pragma once

#include <cstddef>
#include <iosfwd>
#include <sstream>
#include <string>

// One line of the computer opponent's sections of a battle file, parsed from its own
// stream, so that a missing field cannot take the next line's words and a word left over
// cannot become the next line's first. The line end stays unread until the line is
// accepted: a refusal leaves the file's line count on the line that holds the fault.
class BattleFileLine {
public:
  // No line of these sections comes near this length.
  static constexpr std::size_t kMaxLength = 4096;

  explicit BattleFileLine(std::istream& file) : file_(file) {}

  // Takes the text up to the line end; false with the reason when the line is longer
  // than kMaxLength characters.
  bool Take(std::string& reason);
  std::istream& Words() { return words_; }
  // True when every word was read and nothing but blanks follows.
  bool IsUsedUp();
  // Steps over the line end, if the file has one.
  void Accept();

private:
  std::istream& file_;
  std::istringstream words_;
};
