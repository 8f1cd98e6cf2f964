#pragma once

#include <iosfwd>
#include <string>

// The rectangle of hexes an organisation or an order covers: the least and greatest
// column and row of the hexes added, all -1 while empty.
struct HexArea {
  int minX = -1;
  int maxX = -1;
  int minY = -1;
  int maxY = -1;

  bool IsEmpty() const { return minX == -1 && maxX == -1 && minY == -1 && maxY == -1; }
  // Grows the rectangle to hold the hex; the first hex sets all four bounds.
  void Extend(int x, int y);
  // The four numbers minX, maxX, minY, maxY separated by single blanks, no line end.
  void Write(std::ostream& out) const;
  // Reads the four numbers. Battle text comes from other players, so an area that is not
  // empty and not a rectangle on a map of the size given is refused with the reason, and
  // the area stays as it was.
  bool Read(std::istream& in, int mapWidth, int mapHeight, std::string& reason);

  friend bool operator==(const HexArea&, const HexArea&) = default;
};
