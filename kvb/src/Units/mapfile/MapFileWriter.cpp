/*
 * Writes a grid as map text: the tag and version, the header lines, the scrambled rows of each
 * block, and the labels unscrambled. Each step returns false with a reason when a value has no
 * form in the file. The text is completed in memory first, so a refused grid sends nothing to the
 * output and leaves an existing file alone. The scrambler must be wired after the header and
 * directly before the blocks, since the rows depend on its state.
 */
#include "kvb/src/Units/mapfile/MapFileWriter.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "common/addons/MessageNames.h"
#include "common/platform/FileReplacement.h"
#include "kvb/src/Units/mapfile/MapFileFormat.h"
#include "kvb/src/Units/mapfile/MapRowEncoding.h"

namespace {

std::string HexText(int x, int y) {
  return "hex (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Writes height rows of width characters, each from the cell's encoder, through the
// row scrambler in the order the reader takes them.
template <class CellEncoder>
bool WriteRows(std::ostream& out, const HexGrid& grid, const char* marker, CellEncoder encode, std::string& error) {
  // Markers and line ends bypass the scrambler; just the cell characters go through it.
  out << marker << '\n';
  for (int y = 0; y < grid.Height(); ++y) {
    for (int x = 0; x < grid.Width(); ++x) {
      const std::optional<char> c = encode(grid.Cell(x, y), x, y, error);
      // The encoder has already put its reason in the error text. Rows written so far are dropped
      // with the caller's buffer.
      if (!c) return false;
      out << grid.PassRowCharacter(*c);
    }
    out << '\n';
  }
  return true;
}

bool WriteHeader(std::ostream& out, const HexGrid& grid, std::string& error) {
  // The table's functions need a header they could change, so the values are fetched from a copy
  // and the grid stays const.
  MapFileHeader header;
  header.columns = grid.Width();
  header.rows = grid.Height();
  header.properties = grid.properties;
  if (header.properties.version < kFirstMapVersion || header.properties.version > kCurrentMapVersion) {
    error = "map format version " + std::to_string(header.properties.version) + " cannot be written";
    return false;
  }
  out << kMapFileTag << ' ' << header.properties.version << '\n';
  for (const MapHeaderField& field : MapHeaderFields()) {
    const int value = field.field(header);
    // These are the reader's own limits, so no header is written that it would refuse: a compass
    // value of 8 stops here, since the range ends at 7.
    if (value < field.min || value > field.max) {
      error = std::string(field.key) + " " + std::to_string(value) + " is outside " + std::to_string(field.min) +
              " to " + std::to_string(field.max);
      return false;
    }
    out << field.key << ' ' << value << '\n';
  }
  return true;
}

bool WriteBlocks(std::ostream& out, const HexGrid& grid, std::string& error) {
  const auto terrain = [](const MapCell& cell, int x, int y, std::string& why) -> std::optional<char> {
    const char c = MapCharacterOfTerrain(cell.terrain);
    // Blocked has a character of its own, so 0 can only mean a code outside the table.
    if (c == 0) why = HexText(x, y) + ": terrain code " + std::to_string(static_cast<int>(cell.terrain)) + " is unknown";
    return c == 0 ? std::nullopt : std::optional<char>(c);
  };
  const auto art = [](const MapCell& cell, int x, int y, std::string& why) {
    const std::optional<char> c = CharacterOfArtVariant(cell.artVariant);
    if (!c) why = HexText(x, y) + ": art variant " + std::to_string(cell.artVariant) + " has no map character";
    return c;
  };
  const int encoding = grid.properties.levelEncoding;
  const auto level = [encoding](const MapCell& cell, int x, int y, std::string& why) {
    const std::optional<char> c = CharacterOfLevel(cell.level, encoding);
    if (!c) {
      why = HexText(x, y) + ": level " + std::to_string(cell.level) + " cannot be written with level encoding " +
            std::to_string(encoding);
    }
    return c;
  };
  if (!WriteRows(out, grid, kTerrainMarker, terrain, error) || !WriteRows(out, grid, kArtMarker, art, error) ||
      !WriteRows(out, grid, kLevelsMarker, level, error)) {
    return false;
  }
  // The cells' features are written in their current numbering, which agrees with the header: its
  // legacyHexsides keeps the default 0. Setting it to 1 without reordering the blocks would make a
  // reader assign them wrongly.
  for (int block = 0; block < kHexsideFeatureCount; ++block) {
    const auto sides = [block](const MapCell& cell, int x, int y, std::string& why) {
      const std::optional<char> c = CharacterOfDirectionSet(cell.features[block]);
      if (!c) why = HexText(x, y) + ": " + HexsideBlockMarker(block) + " holds " + std::to_string(cell.features[block].Bits());
      return c;
    };
    if (!WriteRows(out, grid, HexsideBlockMarker(block).c_str(), sides, error)) return false;
  }
  return true;
}

bool WriteLabels(std::ostream& out, const HexGrid& grid, std::string& error) {
  out << kLabelsMarker << '\n';
  for (const auto* node = grid.labels.Head(); node; node = node->next) {
    const MapLabel& label = node->value;
    const std::string text = label.text.str();
    // Each of these would not survive a read. An infinite position becomes the word "inf", which
    // stream input does not take as a number; a newline would split the label in two; and a
    // carriage return at the end is dropped. One inside the text is allowed.
    if (!std::isfinite(label.x) || !std::isfinite(label.y) || text.find('\n') != std::string::npos ||
        (!text.empty() && text.back() == '\r')) {
      error = "label " + QuotedName(text) + " has a position or text that a map file cannot hold";
      return false;
    }
    label.Write(out);
  }
  return true;
}

}  // namespace

bool WriteMapFile(std::ostream& out, const HexGrid& grid, const CharString& keyText, std::string& error) {
  std::ostringstream text;
  // A global locale with digit grouping could otherwise write 1000 columns as "1,000", which the
  // reader does not take as one number.
  text.imbue(std::locale::classic());
  if (!WriteHeader(text, grid, error)) return false;
  // Wiring afresh for each write makes the rows independent of what passed through the scrambler
  // before.
  grid.WireDecoder(keyText);
  if (!WriteBlocks(text, grid, error) || !WriteLabels(text, grid, error)) return false;
  out << text.str();
  return true;
}

bool SaveMapFile(const std::filesystem::path& path, const HexGrid& grid, const CharString& keyText,
                 std::string& error) {
  std::ostringstream text;
  // The path is not touched until the whole text exists, so a grid that cannot be written leaves
  // the old file as it was.
  if (!WriteMapFile(text, grid, keyText, error)) return false;
  const FileReplacement saved = ReplaceFile(path, text.str());
  // Adds to the reason that the old map still stands, which the replacement's own message need not
  // say.
  if (!saved) error = saved.reason + "; the map file was not replaced";
  return static_cast<bool>(saved);
}
