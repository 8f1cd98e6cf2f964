#pragma once

#include <iosfwd>

class CharString;

// A map hex: column x from the left edge, row y from the top edge.
// (-1, -1) names no hex; a default-built coordinate is that value.
struct HexCoor {
  int x = -1;
  int y = -1;

  constexpr HexCoor() = default;
  constexpr HexCoor(int column, int row) : x(column), y(row) {}

  bool operator==(const HexCoor&) const = default;

  // Whether it names a hex: neither coordinate is -1.
  constexpr bool IsSet() const { return x != -1 && y != -1; }

  // Two whitespace-separated decimal integers, x then y; the stream's state tells success.
  std::istream& Read(std::istream& in);
  // x, one blank and y, with nothing before or after.
  std::ostream& Write(std::ostream& out) const;
};

// The coordinate that names no hex.
inline constexpr HexCoor kNoHex{};

// " at (x, y)": appended to messages and log lines after a unit or an event.
CharString HexLocationText(int x, int y);
