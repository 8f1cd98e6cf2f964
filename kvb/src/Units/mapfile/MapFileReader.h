#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "common/addons/CharString.h"
#include "common/addons/StartupValues.h"
#include "kvb/src/Units/map/HexGrid.h"

class MapTextReader;
struct MapFileHeader;

// What a map read needs besides the file.
struct MapReadOptions {
  // Wires the row scrambler and is mixed into the checksum; the writer must use the same.
  // The running title's text unless told otherwise.
  CharString keyText = mapDecodingText;
  // Maps that may be played; empty accepts every map.
  std::vector<KnownMap> knownMaps;
  // Where invalid hexside characters are reported; null means standard output.
  std::ostream* warnings = nullptr;
};

// Fills a HexGrid from a map file (docs/formats/map-file.md). A failed read leaves the
// grid as it was and keeps the reason, naming the file and the line.
class MapFileReader {
public:
  explicit MapFileReader(MapReadOptions options);

  bool Read(std::istream& in, const std::string& fileName, HexGrid& grid);
  // Reads the base map a sub-map names, a game file of the "Maps" folder, into the grid.
  // Refuses names outside the game home, and chains of sub-maps that return to a map
  // being read or nest too deep.
  bool ReadBaseMap(const std::string& name, HexGrid& grid);

  const std::string& Error() const { return error_; }

private:
  bool ReadInto(std::istream& in, const std::string& fileName, HexGrid& grid);
  bool ReadWholeMap(MapTextReader& rows, const std::string& firstHeaderLine, HexGrid& grid);
  bool ReadHeader(MapTextReader& rows, const std::string& firstLine, MapFileHeader& header);
  bool ReadBlocks(MapTextReader& rows, const MapFileHeader& header, HexGrid& grid);
  bool CheckKnown(MapTextReader& rows, const HexGrid& grid);
  std::string ChainText(const std::string& last) const;

  MapReadOptions options_;
  std::vector<std::string> openMaps_;  // the maps being read, outermost first
  std::string error_;
};
