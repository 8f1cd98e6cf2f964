/*
 * Turns a map label into one line of text and back, with positions that read back unchanged.
 */
#include "kvb/src/Units/map/MapLabel.h"

#include <charconv>
#include <istream>
#include <ostream>

namespace {

// The shortest decimal text that reads back as exactly the same double.
std::string ExactText(double value) {
  // The shortest form of a double takes at most 24 characters, so the conversion always fits.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::istream& MapLabel::Read(std::istream& in) {
  if (!(in >> x >> y >> style >> alignment >> colour)) return in;
  text = "";
  constexpr auto kEnd = std::char_traits<char>::eof();
  // The end is tested before peeking, because peeking at a stream already at its end sets the fail
  // bit and would make a label without text look like a failed read.
  if (in.eof() || in.peek() == '\n' || in.peek() == kEnd) return in;
  in.get();  // the separator
  if (in.peek() == kEnd) return in;
  return text.ReadLine(in, '\n');
}

std::ostream& MapLabel::Write(std::ostream& out) const {
  out << ExactText(x) << ' ' << ExactText(y) << ' ' << style << ' ' << alignment << ' ' << colour << ' ';
  return text.WriteLine(out, '\n');
}
