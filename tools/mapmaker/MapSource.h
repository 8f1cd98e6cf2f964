#pragma once

#include <iosfwd>
#include <string>

class HexGrid;

// Builds a map from its readable text source (docs/formats/map-source.md): the header
// values, the terrain, level and art rows, hexside features as chains of hexes or as
// sides of one hex, and labels. Shared sides are mirrored onto both hexes at the end.
// A fault is reported with the source's name, line and reason.
class MapSource {
public:
  bool Read(std::istream& in, const std::string& sourceName, HexGrid& grid);
  const std::string& Error() const { return error_; }

private:
  std::string error_;
};
