#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

class CharString;
class HexGrid;

// Writes a whole map file (docs/formats/map-file.md) that MapFileReader reads back into an
// equal grid; a sub-map is written out whole. Refuses, naming the hex or label, a value
// the format cannot hold; nothing is written then.
bool WriteMapFile(std::ostream& out, const HexGrid& grid, const CharString& keyText, std::string& error);

// The same into a file, replaced whole (ReplaceFile): a failed write keeps the previous
// map, and a read-only map is refused.
bool SaveMapFile(const std::filesystem::path& path, const HexGrid& grid, const CharString& keyText,
                 std::string& error);
