/*
 * Reads map text into a grid: a tag and version line, then either a sub-map, which the grid reads
 * with this reader's help, or a whole map of header, blocks and labels. Base maps come back
 * through ReadBaseMap into the same steps, and the list of open maps stops cycles and deep
 * nesting. The first failing step records its reason and ends the read. Read works on a grid of
 * its own, so the caller's grid changes only on success.
 */
#include "kvb/src/Units/mapfile/MapFileReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "common/addons/Auxiliary.h"
#include "common/addons/MessageNames.h"
#include "kvb/src/Units/mapfile/MapFileFormat.h"
#include "kvb/src/Units/mapfile/MapTextReader.h"

namespace {

// A chain of sub-maps deeper than this is refused.
constexpr int kMaxSubMapDepth = 8;

// Splits "<word> <integer>" with nothing else on the line.
bool SplitKeyAndNumber(const std::string& line, std::string& key, int& value) {
  std::istringstream in(line);
  // The classic locale keeps the number's form independent of the program's global locale.
  in.imbue(std::locale::classic());
  std::string rest;
  // The last extraction has to fail: "rows 12" passes, also with blanks after it, and "rows 12 x"
  // is refused.
  return (in >> key >> value) && !(in >> rest);
}

// Gives different spellings of one path the same text, which the cycle check compares. The weak
// form also accepts a path that does not exist.
std::string IdentityOf(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::weakly_canonical(path, ignored).string();
}

}  // namespace

MapFileReader::MapFileReader(MapReadOptions options) : options_(std::move(options)) {}

bool MapFileReader::Read(std::istream& in, const std::string& fileName, HexGrid& grid) {
  error_.clear();
  // The outermost map is entered too, so that a sub-map leading back to it is found as a cycle.
  openMaps_.assign(1, IdentityOf(fileName));
  HexGrid read;
  if (!ReadInto(in, fileName, read)) return false;
  grid = std::move(read);
  return true;
}

bool MapFileReader::ReadBaseMap(const std::string& name, HexGrid& grid) {
  const GameFilePath file = GameFile(mapsFolder.c_str(), name);
  if (!file.ok()) {
    error_ = file.error;
    return false;
  }
  const std::optional<std::string> path = LocateFile(file.path);
  if (!path) {
    error_ = ShownName(file.path) + ": the map file does not exist";
    return false;
  }
  const std::string identity = IdentityOf(*path);
  // Tested before the depth, so that a cycle closing at the deepest level is still reported as a
  // cycle.
  if (std::find(openMaps_.begin(), openMaps_.end(), identity) != openMaps_.end()) {
    error_ = "the sub-maps form a cycle: " + ChainText(identity);
    return false;
  }
  // The list includes the outermost map: with a limit of 8, nine maps can be open at once, and a
  // tenth is refused when the size is 9.
  if (static_cast<int>(openMaps_.size()) > kMaxSubMapDepth) {
    error_ = "the sub-maps nest deeper than " + std::to_string(kMaxSubMapDepth) + " levels: " + ChainText(identity);
    return false;
  }
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    error_ = ShownName(file.path) + ": cannot open the map file";
    return false;
  }
  openMaps_.push_back(identity);
  const bool read = ReadInto(in, file.path, grid);
  // Removed after success and failure alike, so that the list holds only maps still being read.
  openMaps_.pop_back();
  return read;
}

bool MapFileReader::ReadInto(std::istream& in, const std::string& fileName, HexGrid& grid) {
  std::ostream& warnings = options_.warnings ? *options_.warnings : std::cout;
  MapTextReader rows(in, fileName, warnings);
  std::string line;
  std::string tag;
  int version = 0;
  if (!rows.NextLine(line) || !SplitKeyAndNumber(line, tag, version) || tag != kMapFileTag) {
    rows.Fail(std::string("not a map file: the first line must be \"") + kMapFileTag + " <version>\"");
  } else if (version < kFirstMapVersion || version > kCurrentMapVersion) {
    rows.Fail("map format version " + std::to_string(version) + " is not one of " +
              std::to_string(kFirstMapVersion) + " to " + std::to_string(kCurrentMapVersion));
  } else if (!rows.NextLine(line)) {
    rows.Fail("the file ends after its first line");
  } else {
    grid.Reset();
    grid.properties.version = version;
    // The second line decides the kind of map. For a whole map it is already the first header
    // line, so it is handed on rather than read again.
    const bool read = line == kSubMapMarker ? grid.ReadSubMap(rows, *this) : ReadWholeMap(rows, line, grid);
    // Base maps pass through here as well, so each map of a chain is checked against the known
    // maps, not just the outermost.
    if (read && CheckKnown(rows, grid)) return true;
  }
  // Replaces whatever a nested read left in error_, so a failing step must have given its reason
  // to the row reader.
  error_ = rows.Error();
  return false;
}

bool MapFileReader::ReadWholeMap(MapTextReader& rows, const std::string& firstHeaderLine, HexGrid& grid) {
  MapFileHeader header;
  // The header's properties later replace the grid's as a whole, so the version has to travel with
  // them.
  header.properties.version = grid.properties.version;
  if (!ReadHeader(rows, firstHeaderLine, header)) return false;
  grid.Init(header.columns, header.rows);
  grid.properties = header.properties;
  return ReadBlocks(rows, header, grid) && rows.ExpectLine(kLabelsMarker) && ReadMapLabels(rows, grid);
}

bool MapFileReader::ReadHeader(MapTextReader& rows, const std::string& firstLine, MapFileHeader& header) {
  std::string line = firstLine;
  bool first = true;
  // Every key must appear, in table order; a missing or swapped line fails at the first key that
  // does not match.
  for (const MapHeaderField& field : MapHeaderFields()) {
    if (!first && !rows.NextLine(line)) {
      return rows.Fail(std::string("the file ends where \"") + field.key + " <number>\" was expected");
    }
    first = false;
    std::string key;
    int value = 0;
    if (!SplitKeyAndNumber(line, key, value) || key != field.key) {
      return rows.Fail(std::string("\"") + field.key + " <number>\" expected, found " + QuotedName(line));
    }
    if (value < field.min || value > field.max) {
      return rows.Fail(std::string(field.key) + " " + std::to_string(value) + " is outside " +
                       std::to_string(field.min) + " to " + std::to_string(field.max));
    }
    field.field(header) = value;
  }
  return true;
}

bool MapFileReader::ReadBlocks(MapTextReader& rows, const MapFileHeader& header, HexGrid& grid) {
  // Wired before the first row, at the same point as in the writer. Both must then take the blocks
  // in the same order for the characters to come back.
  grid.WireDecoder(options_.keyText);
  if (!rows.ExpectLine(kTerrainMarker) || !grid.ReadTerrain(rows)) return false;
  if (!rows.ExpectLine(kArtMarker) || !grid.ReadArtVariants(rows)) return false;
  if (!rows.ExpectLine(kLevelsMarker) || !grid.ReadLevels(rows)) return false;
  const HexsideBlockOrder order = header.legacyHexsides ? HexsideBlockOrder::Legacy : HexsideBlockOrder::Current;
  for (int block = 0; block < kHexsideFeatureCount; ++block) {
    // The expected marker depends on the block number alone, even for a legacy file; only the
    // order passed to the grid tells the numberings apart.
    if (!rows.ExpectLine(HexsideBlockMarker(block)) || !grid.ReadHexsides(rows, block, order)) return false;
  }
  return true;
}

bool MapFileReader::CheckKnown(MapTextReader& rows, const HexGrid& grid) {
  const int checksum = grid.Checksum(options_.keyText);
  if (grid.IsKnownMap(checksum, options_.knownMaps)) return true;
  return rows.Fail("the map (" + std::to_string(grid.Width()) + " x " + std::to_string(grid.Height()) +
                   ", checksum " + std::to_string(checksum) + ") is not one of the known maps");
}

// Called before the refused map is entered in the list, so its name is added last, as in "a -> b
// -> a".
std::string MapFileReader::ChainText(const std::string& last) const {
  std::string chain;
  for (const std::string& name : openMaps_) chain += std::filesystem::path(name).filename().string() + " -> ";
  return chain + std::filesystem::path(last).filename().string();
}
