/*
 * Parses a line-based map source into a HexGrid. SourceParser checks the tag line, collects header
 * values, and lets the first block fix the grid's size; after that come further blocks, hexside
 * features and labels. Each parse method returns false after rows_.Fail has recorded the message,
 * which stops the reading at the first error. MapSource::Read works on a grid of its own and hands
 * it over only on success.
 */
#include "tools/mapmaker/MapSource.h"

#include <algorithm>
#include <locale>
#include <set>
#include <optional>
#include <sstream>
#include <vector>

#include "kvb/src/Units/map/HexGrid.h"
#include "kvb/src/Units/mapfile/MapFileFormat.h"
#include "kvb/src/Units/mapfile/MapRowEncoding.h"
#include "kvb/src/Units/mapfile/MapTextReader.h"

namespace {

// CorpsMap::WriteSource begins its output with this same line, so the two must change together.
constexpr const char* kSourceTag = "map-source 1";

struct Statement {
  std::string keyword;
  std::vector<std::string> words;
};

Statement Split(const std::string& line) {
  std::istringstream in(line);
  Statement statement;
  in >> statement.keyword;
  for (std::string word; in >> word;) statement.words.push_back(word);
  return statement;
}

// A '#' counts only as the first non-blank character; later in a line it belongs to the statement.
bool IsSkipped(const std::string& line) {
  const auto first = line.find_first_not_of(" \t");
  return first == std::string::npos || line[first] == '#';
}

// Reads "12,40" as x 12 and y 40. Anything left over, as in "12,40x", makes it no hex. Whether the
// hex lies on the map is for the caller to check.
std::optional<HexCoor> ParseHex(const std::string& word) {
  std::istringstream in(word);
  HexCoor hex;
  char comma = 0;
  std::string rest;
  if (!(in >> hex.x >> comma >> hex.y) || comma != ',' || (in >> rest)) return std::nullopt;
  return hex;
}

std::optional<HexDirection> ParseSide(const std::string& word) {
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    if (word == d.Name(HexDirection::NameForm::Short).str()) return d;
  }
  return std::nullopt;
}

// The match is exact, so the words CorpsMap passes to AddRoad, such as "Pike", must equal the
// feature names.
std::optional<HexsideFeature> ParseFeature(const std::string& word) {
  for (int index = 0; index < kHexsideFeatureCount; ++index) {
    const auto feature = static_cast<HexsideFeature>(index);
    if (word == HexsideFeatureName(feature).str()) return feature;
  }
  return std::nullopt;
}

std::string HexText(const HexCoor& hex) {
  return std::to_string(hex.x) + "," + std::to_string(hex.y);
}

// One source being read: the reader with its line count, the header so far and the grid.
class SourceParser {
public:
  SourceParser(std::istream& in, const std::string& name, HexGrid& grid)
      : rows_(in, name, warnings_), grid_(grid) {}

  bool Parse(std::string& error) {
    const bool parsed = ParseAll();
    error = rows_.Error();
    return parsed;
  }

private:
  bool ParseAll() {
    if (!rows_.ExpectLine(kSourceTag)) return false;
    std::string line;
    while (rows_.NextLine(line)) {
      if (IsSkipped(line)) continue;
      if (!ParseStatement(Split(line), line)) return false;
    }
    if (!sized_) return rows_.Fail("the source ends before its first block");
    // SetSides and SetChain mark a feature on one of the two hexes that share a side; the other
    // hex is left to this call, after the last statement.
    grid_.MirrorAllHexsides();
    return true;
  }

  bool ParseStatement(const Statement& statement, const std::string& line) {
    const std::string& keyword = statement.keyword;
    // Header keys are tried first and features last, so a word known to both would be taken as a
    // header value.
    if (const MapHeaderField* field = HeaderField(keyword)) return ParseHeaderValue(*field, statement);
    if (keyword == kTerrainMarker) return ParseRows(statement, &SourceParser::SetTerrain);
    if (keyword == kLevelsMarker) return ParseRows(statement, &SourceParser::SetLevel);
    if (keyword == kArtMarker) return ParseRows(statement, &SourceParser::SetArtVariant);
    if (keyword == "label") return ParseLabel(line);
    if (const std::optional<HexsideFeature> feature = ParseFeature(keyword)) return ParseFeatureSides(*feature, statement);
    return rows_.Fail("\"" + keyword + "\" is neither a header value, a block, a hexside feature nor a label");
  }

  static const MapHeaderField* HeaderField(const std::string& key) {
    const auto& fields = MapHeaderFields();
    // "legacy-hexsides" is a header field this source format does not take, so it is treated as an
    // unknown key.
    const auto found = std::find_if(fields.begin(), fields.end(), [&key](const MapHeaderField& field) {
      return key == field.key && key != "legacy-hexsides";
    });
    return found == fields.end() ? nullptr : &*found;
  }

  bool ParseHeaderValue(const MapHeaderField& field, const Statement& statement) {
    // Size copies the header into the grid once, at the first block, so a later value would not
    // reach it.
    if (sized_) return rows_.Fail(std::string(field.key) + " must come before the first block");
    // insert reports false in second when the key is already in the set.
    if (!given_.insert(field.key).second) return rows_.Fail(std::string(field.key) + " is given twice");
    int value = 0;
    std::istringstream in(statement.words.empty() ? "" : statement.words[0]);
    // Reading a number reaches the end of the stream only if it used up the whole word: "10"
    // passes, while "10m" stops at the m and is refused.
    if (statement.words.size() != 1 || !(in >> value) || !in.eof()) {
      return rows_.Fail(std::string("\"") + field.key + " <number>\" expected");
    }
    if (value < field.min || value > field.max) {
      return rows_.Fail(std::string(field.key) + " " + std::to_string(value) + " is outside " +
                        std::to_string(field.min) + " to " + std::to_string(field.max));
    }
    field.field(header_) = value;
    return true;
  }

  // Called at the start of every block, but only the first call does the work. A second Init would
  // come after cells had been filled.
  bool Size() {
    if (sized_) return true;
    for (const char* required : {"columns", "rows"}) {
      if (!given_.count(required)) return rows_.Fail(std::string(required) + " must come before the first block");
    }
    grid_.Init(header_.columns, header_.rows);
    grid_.properties = header_.properties;
    sized_ = true;
    return true;
  }

  // Reads exactly as many rows as the grid is high and passes each character to the given setter,
  // so the three kinds of block share one loop.
  bool ParseRows(const Statement& statement, void (SourceParser::*set)(MapCell&, char)) {
    if (!statement.words.empty()) return rows_.Fail("\"" + statement.keyword + "\" stands alone on its line");
    if (!Size()) return false;
    std::string line;
    for (int y = 0; y < grid_.Height(); ++y) {
      // The exact row width is what makes line[x] valid for every column below.
      if (!rows_.NextRow(line, statement.keyword, y, grid_.Height(), grid_.Width(), MapTextReader::RowWidth::Exactly)) {
        return false;
      }
      for (int x = 0; x < grid_.Width(); ++x) (this->*set)(grid_.Cell(x, y), line[x]);
    }
    return true;
  }

  // '.' stands for Clear, so that rows hold no blanks; otherwise the map file's characters.
  void SetTerrain(MapCell& cell, char c) { cell.terrain = TerrainFromMapCharacter(c == '.' ? ' ' : c); }
  void SetLevel(MapCell& cell, char c) {
    // A negative result from the conversion becomes level 0, so cells never hold a negative level.
    cell.level = std::max(0, LevelFromCharacter(c, header_.properties.levelEncoding));
    grid_.maxLevel = std::max(grid_.maxLevel, cell.level);
  }
  void SetArtVariant(MapCell& cell, char c) { cell.artVariant = ArtVariantFromCharacter(c); }

  // Takes hexes up to the first word that is not one, and their number decides the form. "Road 3,4
  // U DR" has one hex and names sides; a line of several hexes is a chain, and "Road 3,4 3,5 U" is
  // refused because a word is left over.
  bool ParseFeatureSides(HexsideFeature feature, const Statement& statement) {
    if (!sized_) return rows_.Fail("hexside features come after the terrain block");
    if (statement.words.size() < 2) return rows_.Fail("a feature needs a hex and then hexes or sides");
    std::vector<HexCoor> hexes;
    for (const std::string& word : statement.words) {
      const std::optional<HexCoor> hex = ParseHex(word);
      if (!hex) break;
      if (!grid_.IsOnMap(hex->x, hex->y)) return rows_.Fail("hex " + word + " is off the map");
      hexes.push_back(*hex);
    }
    if (hexes.empty()) return rows_.Fail("\"" + statement.words[0] + "\" is not a hex \"<x>,<y>\"");
    if (hexes.size() == 1) return SetSides(feature, hexes[0], statement.words);
    if (hexes.size() != statement.words.size()) return rows_.Fail("a chain lists hexes \"<x>,<y>\" only");
    return SetChain(feature, hexes);
  }

  bool SetSides(HexsideFeature feature, const HexCoor& hex, const std::vector<std::string>& words) {
    // Word 0 is the hex itself, so the sides start at 1.
    for (std::size_t index = 1; index < words.size(); ++index) {
      const std::optional<HexDirection> side = ParseSide(words[index]);
      if (!side) return rows_.Fail("\"" + words[index] + "\" is not a side (U, UR, DR, D, DL, UL)");
      grid_.Cell(hex.x, hex.y).SetFeature(*side, feature);
    }
    return true;
  }

  // Marks the side between each hex and the next, so 16 hexes give 15 sides. Sides set before a
  // bad pair stay set, but Read then drops the whole grid.
  bool SetChain(HexsideFeature feature, const std::vector<HexCoor>& hexes) {
    for (std::size_t index = 1; index < hexes.size(); ++index) {
      const HexCoor& from = hexes[index - 1];
      const HexCoor& to = hexes[index];
      const HexDirection side(from.x, from.y, to.x, to.y);
      if (!side.IsValid()) return rows_.Fail("hexes " + HexText(from) + " and " + HexText(to) + " are not neighbours");
      grid_.Cell(from.x, from.y).SetFeature(side, feature);
    }
    return true;
  }

  // The words after the keyword are those of a map file's label line.
  bool ParseLabel(const std::string& line) {
    if (!sized_) return rows_.Fail("labels come after the terrain block");
    // Works on the raw line and not on the split words, since a label's text can hold blanks, as
    // in "River Callow".
    std::istringstream in(line);
    // The classic locale reads "18.0" with a decimal point whatever the global locale is.
    in.imbue(std::locale::classic());
    std::string keyword;
    MapLabel label;
    if (!(in >> keyword) || !label.Read(in)) {
      return rows_.Fail("\"label <x> <y> <style> <alignment> <colour> <text>\" expected");
    }
    grid_.labels.Append(label);
    return true;
  }

  // Must stay declared before rows_, whose constructor is given it: members are built in the order
  // of declaration.
  std::ostringstream warnings_;
  MapTextReader rows_;
  HexGrid& grid_;
  MapFileHeader header_;
  std::set<std::string> given_;  // header keys met so far
  bool sized_ = false;
};

}  // namespace

bool MapSource::Read(std::istream& in, const std::string& sourceName, HexGrid& grid) {
  // The parser keeps a reference to this grid, so it is declared first and outlives the parser. On
  // failure the caller's grid is left as it was.
  HexGrid built;
  SourceParser parser(in, sourceName, built);
  if (!parser.Parse(error_)) return false;
  grid = std::move(built);
  return true;
}
