/*
 * Holds the map's cells, fills them from map rows and answers questions about terrain and
 * hexsides. A change of size or position builds a new cell array and swaps it in, then clears
 * marks that point over the affected edges and drops labels that fall outside. The row readers
 * work at the size and version already set, so both must be known before the first row. A sub-map
 * reads its base map into this grid, shifts and cuts it, and then applies its own label edits.
 */
#include "kvb/src/Units/map/HexGrid.h"

#include <algorithm>
#include <cstdint>
#include <locale>
#include <optional>
#include <sstream>
#include <string>

#include "common/addons/CharString.h"
#include "common/addons/MessageNames.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/LabelEdits.h"
#include "kvb/src/Units/mapfile/MapFieldDecoder.h"
#include "kvb/src/Units/mapfile/MapFileFormat.h"
#include "kvb/src/Units/mapfile/MapFileReader.h"
#include "kvb/src/Units/mapfile/MapRowEncoding.h"
#include "kvb/src/Units/mapfile/MapTextReader.h"
#include "kvb/src/Units/mapfile/RotorMachine.h"
#include "kvb/src/Units/state/GroundState.h"

namespace {

// Removes every label the predicate accepts.
template <class Predicate>
void RemoveLabelsIf(LinkedList<MapLabel>& labels, Predicate remove) {
  ListIterator<MapLabel> walk(labels);
  while (LinkedList<MapLabel>::Node* node = walk.Next()) {
    if (remove(node->value)) labels.Remove(node);
  }
}

bool IsOneOf(TerrainType terrain, std::initializer_list<TerrainType> choices) {
  return std::find(choices.begin(), choices.end(), terrain) != choices.end();
}

// The feature a legacy file's hexside block holds.
int LegacyFeatureOfBlock(int block) {
  // Blocks 3, 6 and 9 are redirected and the others keep their number, so two blocks can end in
  // one feature. ReadHexsides therefore merges legacy sides instead of overwriting them.
  switch (block) {
    case 3: return static_cast<int>(HexsideFeature::Rail);
    case 6: return static_cast<int>(HexsideFeature::Fence);
    case 9: return static_cast<int>(HexsideFeature::Embank);
    default: return block;
  }
}

constexpr const char* kLabelLineFormat = "a label line needs x, y, style, alignment and colour before its text";

bool ParseLabelLine(const std::string& line, MapLabel& label) {
  std::istringstream in(line);
  // The classic locale keeps the global locale's digit grouping and decimal sign out of the
  // parsing.
  in.imbue(std::locale::classic());
  return static_cast<bool>(label.Read(in));
}

}  // namespace

HexGrid::HexGrid() {
  Init(1, 1);
}

// Unlike Reset, this also returns the map version to its default.
void HexGrid::Init(int width, int height) {
  properties = MapProperties{};
  minLevel = 0;
  maxLevel = 0;
  labels.Clear();
  width_ = width;
  height_ = height;
  ++changes_.value;
  cells_.assign(static_cast<std::size_t>(width) * height, MapCell{});
}

void HexGrid::Free() {
  // Raised whenever the cell array is emptied or replaced, here as in Init, Resize and ShiftCells.
  ++changes_.value;
  cells_.clear();
  width_ = 0;
  height_ = 0;
  labels.Clear();
}

void HexGrid::Reset() {
  SetSize(1, 1);
  // The version survives because PassRowCharacter decides by it how later rows are read.
  const int version = properties.version;
  properties = MapProperties{};
  properties.version = version;
  minLevel = 0;
  maxLevel = 0;
  // Resize carried the old hex (0, 0) over into the single cell that is left, so it is emptied
  // here.
  Cell(0, 0) = MapCell{};
}

void HexGrid::SetSize(int width, int height) {
  Resize(width, height);
  PruneLabels();
  // Mirroring comes last because it finds neighbours by the new size. On a grown map, a mark on
  // the old edge then gets its counterpart on the new hex beyond it.
  MirrorAllHexsides();
}

void HexGrid::Resize(int width, int height) {
  std::vector<MapCell> resized(static_cast<std::size_t>(width) * height);
  // Only the part common to both sizes is copied; new hexes keep default cells. A cell's place
  // depends on the height: hex (2, 3) is at 2 * 10 + 3 = 23 with 10 rows and at 19 with 8. The
  // size members must therefore keep their old values until the copy is done.
  for (int x = 0; x < std::min(width, width_); ++x) {
    for (int y = 0; y < std::min(height, height_); ++y) resized[x * height + y] = Cell(x, y);
  }
  const bool narrower = width < width_;
  const bool shorter = height < height_;
  ++changes_.value;
  cells_.swap(resized);
  width_ = width;
  height_ = height;
  // A side that shrank has a new last column or row, whose outer sides may still carry marks
  // toward hexes that are gone. This has to follow the new sizes, as cells are now looked up by
  // them.
  if (narrower) ClearEdgeColumn(width - 1, height);
  if (shorter) ClearEdgeRow(height - 1, width);
}

void HexGrid::Shift(int dx, int dy) {
  // An odd shift would swap even and odd columns and so change which hexes touch. It is rounded
  // away from zero: 3 becomes 4 and -3 becomes -4. Cells and labels both move by the rounded
  // value.
  if (dx % 2 != 0) dx += dx > 0 ? 1 : -1;
  ShiftCells(dx, dy);
  ShiftLabels(dx, dy);
}

void HexGrid::ShiftCells(int dx, int dy) {
  std::vector<MapCell> shifted(cells_.size());
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      // Cells pushed over an edge are lost, and the hexes left uncovered stay default cells.
      if (IsOnMap(x + dx, y + dy)) shifted[Index(x + dx, y + dy)] = Cell(x, y);
    }
  }
  ++changes_.value;
  cells_.swap(shifted);
  // A shift to the left brings a former inner column to column 0, where its left sides now point
  // off the map; the other three edges work alike. A shift of 0 leaves its edges alone.
  if (dx < 0) ClearEdgeColumn(0, height_);
  if (dx > 0) ClearEdgeColumn(width_ - 1, height_);
  if (dy < 0) ClearEdgeRow(0, width_);
  if (dy > 0) ClearEdgeRow(height_ - 1, width_);
}

void HexGrid::ShiftLabels(int dx, int dy) {
  for (auto* node = labels.Head(); node; node = node->next) {
    node->value.x += dx;
    node->value.y += dy;
  }
  RemoveLabelsIf(labels, [this](const MapLabel& label) {
    return label.x < 0 || label.x >= width_ || label.y < 0 || label.y >= height_;
  });
}

void HexGrid::PruneLabels() {
  // Resizing keeps hex (0, 0) in place, so only the right and bottom edges can cut labels off,
  // whereas ShiftLabels has to test all four.
  RemoveLabelsIf(labels, [this](const MapLabel& label) { return label.x >= width_ || label.y >= height_; });
}

void HexGrid::ClearEdgeColumn(int column, int rows) {
  // Column 0 is treated as the left edge and any other column as the right one.
  const bool left = column == 0;
  for (int y = 0; y < rows; ++y) {
    if (left) {
      ClearOffMapSides(column, y, HexDirection::UpLeft, HexDirection::DownLeft);
    } else {
      ClearOffMapSides(column, y, HexDirection::UpRight, HexDirection::DownRight);
    }
  }
}

void HexGrid::ClearEdgeRow(int row, int columns) {
  const bool top = row == 0;
  for (int x = 0; x < columns; ++x) {
    // Odd columns stand half a hex higher. In the top row their three upper sides face off the
    // map, but only Up does in an even column; in the bottom row the even columns have the three
    // outer sides.
    const bool odd = x % 2 != 0;
    if (top && odd) {
      ClearOffMapSides(x, row, HexDirection::UpRight, HexDirection::Up, HexDirection::UpLeft);
    } else if (top) {
      ClearOffMapSides(x, row, HexDirection::Up);
    } else if (odd) {
      ClearOffMapSides(x, row, HexDirection::Down);
    } else {
      ClearOffMapSides(x, row, HexDirection::DownRight, HexDirection::Down, HexDirection::DownLeft);
    }
  }
}

void HexGrid::ClearOffMapSides(int x, int y, HexDirection first, HexDirection second, HexDirection third) {
  MapCell& cell = Cell(x, y);
  for (int index = 0; index < kHexsideFeatureCount; ++index) {
    // Road features keep their marks, so a road may still lead off the map.
    if (IsRoadFeature(static_cast<HexsideFeature>(index))) continue;
    for (HexDirection side : {first, second, third}) {
      if (side.IsSingle()) cell.features[index].Remove(side);
    }
  }
}

void HexGrid::MirrorHexside(int x, int y, HexDirection direction) {
  HexCoor neighbour;
  if (!Neighbor(direction, x, y, neighbour)) return;
  const HexDirection opposite = direction.Opposite();
  for (int index = 0; index < kHexsideFeatureCount; ++index) {
    const auto feature = static_cast<HexsideFeature>(index);
    // Only features of crossing class 0 are mirrored. Marks are added and never removed, so a side
    // marked on either hex ends up marked on both: Down-Right of (0, 0) is copied to Up-Left of
    // (1, 1).
    if (HexsideFeatureCrossingClass(feature) != 0 || !Cell(x, y).Features(feature).Contains(direction)) continue;
    MapCell& other = Cell(neighbour.x, neighbour.y);
    if (!other.Features(feature).Contains(opposite)) other.SetFeature(opposite, feature);
  }
}

void HexGrid::MirrorAllHexsides() {
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      // Each inner hexside is visited from both of its hexes, so a one-sided mark is found
      // whichever hex carries it.
      for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) MirrorHexside(x, y, d);
    }
  }
}

int HexGrid::Height(int x, int y) const {
  // Level 3 with a step of 10 and a base of 50 gives 80.
  return ElevationLevel(x, y) * properties.heightStep + properties.heightBase;
}

std::vector<HexCoor> HexGrid::Neighbors(int x, int y) const {
  std::vector<HexCoor> neighbors;
  for (HexDirection direction = HexDirection::Up; direction.IsValid(); direction.Next()) {
    HexCoor neighbor;
    if (Neighbor(direction, x, y, neighbor)) neighbors.push_back(neighbor);
  }
  return neighbors;
}

void HexGrid::ClampBox(int x, int y, int radius, int& minX, int& maxX, int& minY, int& maxY) const {
  // Around x = 1 with radius 3 on a map 20 wide, the columns are 0 to 4. The map needs at least
  // one hex, as std::clamp requires a lower bound no greater than the upper.
  minX = std::clamp(x - radius, 0, width_ - 1);
  maxX = std::clamp(x + radius, 0, width_ - 1);
  minY = std::clamp(y - radius, 0, height_ - 1);
  maxY = std::clamp(y + radius, 0, height_ - 1);
}

CharString HexGrid::TerrainName(int x, int y) const {
  return Cell(x, y).TerrainDisplayName();
}

bool HexGrid::IsConcealingTerrain(int x, int y) const {
  return IsOneOf(Terrain(x, y), {TerrainType::Village, TerrainType::Chateau, TerrainType::Forest, TerrainType::Orchard});
}

bool HexGrid::IsVillageOrForest(int x, int y) const {
  return IsOneOf(Terrain(x, y), {TerrainType::Village, TerrainType::Forest});
}

bool HexGrid::IsBuildingOrRough(int x, int y) const {
  return IsOneOf(Terrain(x, y), {TerrainType::Building, TerrainType::Rough});
}

bool HexGrid::IsInteriorVillageOrForest(int x, int y) const {
  if (!IsVillageOrForest(x, y)) return false;
  for (HexDirection d = HexDirection::Up; d.IsValid(); d.Next()) {
    HexCoor neighbour;
    // Sides at the map edge have no neighbour to fail the test, so a hex on the edge can count as
    // interior.
    if (Neighbor(d, x, y, neighbour) && !IsVillageOrForest(neighbour.x, neighbour.y)) return false;
  }
  return true;
}

bool HexGrid::IsObstructedTerrain(int x, int y, bool forestOpen, bool orchardObstructs) const {
  const TerrainType terrain = Terrain(x, y);
  if (IsOneOf(terrain, {TerrainType::Clear, TerrainType::Building, TerrainType::Field, TerrainType::Water,
                        TerrainType::Shallow})) {
    return false;
  }
  if (terrain == TerrainType::Forest) return !forestOpen;
  // An open forest setting opens orchards too; otherwise they obstruct only when orchardObstructs
  // is set. Terrain not named in this method obstructs.
  if (terrain == TerrainType::Orchard) return !(forestOpen || !orchardObstructs);
  return true;
}

bool HexGrid::IsObstructedHexside(int x, int y, HexDirection direction, int groundState) const {
  const MapCell& cell = Cell(x, y);
  for (HexsideFeature barrier : {HexsideFeature::Hedge, HexsideFeature::Wall, HexsideFeature::Embank,
                                 HexsideFeature::Gate, HexsideFeature::Fort, HexsideFeature::Fence}) {
    if (cell.Features(barrier).Contains(direction)) return true;
  }
  // A stream stops being an obstacle once the ground is frozen.
  if (!IsFrozenGround(groundState) && cell.Features(HexsideFeature::Stream).Contains(direction)) return true;
  HexCoor neighbour;
  if (!Neighbor(direction, x, y, neighbour)) return false;
  const MapCell& other = Cell(neighbour.x, neighbour.y);
  const HexDirection opposite = direction.Opposite();
  // Embank and Fort count from either hex. The other barriers and Stream are looked up on this
  // hex's own side only.
  return other.Features(HexsideFeature::Embank).Contains(opposite) ||
         other.Features(HexsideFeature::Fort).Contains(opposite);
}

bool HexGrid::HasHighOrGateSide(int x, int y, HexDirection direction) const {
  const MapCell& cell = Cell(x, y);
  return cell.Features(HexsideFeature::High).Contains(direction) ||
         cell.Features(HexsideFeature::Gate).Contains(direction);
}

bool HexGrid::HasRoadBetween(int x1, int y1, int x2, int y2) const {
  // Hexes that are not neighbours give None, whose bit 64 is none of the six side bits, so no road
  // is found. Only the marks of hex 1 are read.
  const HexDirection side(x1, y1, x2, y2);
  const MapCell& cell = Cell(x1, y1);
  for (HexsideFeature road : {HexsideFeature::Path, HexsideFeature::Road, HexsideFeature::Pike, HexsideFeature::Rail}) {
    if (cell.Features(road).Contains(side)) return true;
  }
  return false;
}

// Reads height_ rows of at least width_ characters and hands each cell's character to readCell,
// row by row from the left. Characters beyond the width are ignored. When a row fails, the rows
// before it are already stored.
template <class CellReader>
bool HexGrid::ReadRows(MapTextReader& rows, const std::string& block, CellReader readCell) {
  std::string line;
  for (int y = 0; y < height_; ++y) {
    if (!rows.NextRow(line, block, y, height_, width_, MapTextReader::RowWidth::AtLeast)) return false;
    for (int x = 0; x < width_; ++x) readCell(x, y, PassRowCharacter(line[x]));
  }
  return true;
}

bool HexGrid::ReadTerrain(MapTextReader& rows) {
  return ReadRows(rows, "terrain", [this](int x, int y, char c) { Cell(x, y).terrain = TerrainFromMapCharacter(c); });
}

bool HexGrid::ReadArtVariants(MapTextReader& rows) {
  return ReadRows(rows, "art", [this](int x, int y, char c) { Cell(x, y).artVariant = ArtVariantFromCharacter(c); });
}

bool HexGrid::ReadLevels(MapTextReader& rows) {
  minLevel = 0;
  maxLevel = 0;
  return ReadRows(rows, "levels", [this](int x, int y, char c) {
    // minLevel is 0 at this point, so a decoded level of -2 is stored as 0, and maxLevel ends as
    // the highest level read.
    const int level = std::max(LevelFromCharacter(c, properties.levelEncoding), minLevel);
    Cell(x, y).level = level;
    maxLevel = std::max(maxLevel, level);
  });
}

bool HexGrid::ReadHexsides(MapTextReader& rows, int block, HexsideBlockOrder order) {
  const bool legacy = order == HexsideBlockOrder::Legacy;
  const int feature = legacy ? LegacyFeatureOfBlock(block) : block;
  const CharString featureName = HexsideFeatureName(static_cast<HexsideFeature>(block));
  return ReadRows(rows, featureName.str() + " hexside", [&](int x, int y, char c) {
    std::optional<DirectionSet> sides = DirectionSetFromCharacter(c);
    // A character that stands for no set is reported and read as no sides; loading goes on.
    if (!sides) {
      rows.Warn("Hex(" + std::to_string(x) + "," + std::to_string(y) + ") Side: " + featureName.str() +
                " Invalid DirectionSet value: " + std::to_string(c - ' '));
      sides = DirectionSet();
    }
    DirectionSet& stored = Cell(x, y).features[feature];
    // Legacy sides join what the cell already has: stored bits 1 and read bits 8 give 9. The
    // current order replaces the old value.
    stored = legacy ? DirectionSet(stored.Bits() | sides->Bits()) : *sides;
  });
}

bool HexGrid::ReadSubMap(MapTextReader& rows, MapFileReader& reader) {
  std::string baseName;
  std::string box;
  if (!rows.NextLine(baseName) || baseName.empty()) return rows.Fail("the sub-map names no base map");
  if (!rows.NextLine(box)) return rows.Fail("the sub-map needs \"<originX> <originY> <width> <height>\"");
  std::istringstream numbers(box);
  numbers.imbue(std::locale::classic());
  int originX = 0;
  int originY = 0;
  int width = 0;
  int height = 0;
  std::string rest;
  // The second extraction is meant to fail: when it succeeds, there is text after the four numbers
  // and the line is refused.
  if (!(numbers >> originX >> originY >> width >> height) || (numbers >> rest)) {
    return rows.Fail("\"<originX> <originY> <width> <height>\" expected, found " + QuotedName(box));
  }
  // The limits are tested before the base map is read, so a bad cut leaves the grid as it was.
  if (originX < 0 || originY < 0 || width < 1 || height < 1 || width > kMaxMapSide || height > kMaxMapSide) {
    return rows.Fail("the cut " + ShownName(box) + " needs an origin of 0 or more and a size of 1 to " +
                     std::to_string(kMaxMapSide));
  }
  // The reader's reason names the base map already.
  if (!reader.ReadBaseMap(baseName, *this)) return rows.Fail(reader.Error());
  // The cut's corner moves to (0, 0) while the grid still has the base map's full size. With
  // origin column 10 and width 20, columns 10 to 29 become 0 to 19; resizing first would have lost
  // columns 20 to 29.
  Shift(-originX, -originY);
  SetSize(width, height);
  // Stored after the base map's read, which resets the origin.
  properties.originX = originX;
  properties.originY = originY;
  std::vector<MapLabel> edits;
  std::string line;
  while (rows.NextLine(line)) {
    // Edits are collected first, so a malformed line applies none of them, though the grid already
    // holds the cut map.
    if (!ParseLabelLine(line, edits.emplace_back())) return rows.Fail(kLabelLineFormat);
  }
  ApplyLabelEdits(edits);
  return true;
}

void HexGrid::ApplyLabelEdit(const MapLabel& label) { ApplyLabelEdits(std::span(&label, 1)); }

void HexGrid::ApplyLabelEdits(std::span<const MapLabel> edits) {
  LabelEdits editor(labels);
  editor.Apply(edits);
  labels = editor.Labels();
}

void HexGrid::WireDecoder(const CharString& keyText) const {
  // The size takes part along with the key, so it must be final before this call.
  WireMapDecoder(keyText.c_str(), width_, height_);
}

char HexGrid::PassRowCharacter(char c) const {
  // Decided anew for each character from the version, which must be set before any rows are read.
  return properties.version >= kFirstScrambledMapVersion ? MapFieldScrambler().StepAndEncode(c) : c;
}

int HexGrid::Checksum(const CharString& bindingText) const {
  std::uint32_t sum = 0;
  // The signed cast gives one result whether plain char is signed or not: byte 200 counts as -56.
  // The unsigned sum wraps without undefined behaviour.
  for (const char* c = bindingText.c_str(); *c; ++c) sum += static_cast<std::uint32_t>(static_cast<signed char>(*c));
  sum += static_cast<std::uint32_t>(width_) + static_cast<std::uint32_t>(height_);
  // Terrain and hexside sets enter the sum; levels, art variants and labels do not.
  for (const MapCell& cell : cells_) {
    sum += static_cast<std::uint32_t>(cell.terrain);
    for (DirectionSet sides : cell.features) sum += static_cast<std::uint32_t>(sides.Bits());
  }
  return static_cast<int>(sum);
}

bool HexGrid::IsKnownMap(int value, const std::vector<KnownMap>& knownMaps) const {
  // With no list to compare against, every map counts as known.
  if (knownMaps.empty()) return true;
  return std::any_of(knownMaps.begin(), knownMaps.end(), [&](const KnownMap& known) {
    return known.width == width_ && known.height == height_ && known.value == value;
  });
}

bool ReadMapLabels(MapTextReader& rows, HexGrid& grid) {
  // Replaces the labels instead of editing them. A malformed line stops the read with the labels
  // before it already appended.
  grid.labels.Clear();
  std::string line;
  while (rows.NextLine(line)) {
    MapLabel label;
    if (!ParseLabelLine(line, label)) return rows.Fail(kLabelLineFormat);
    grid.labels.Append(label);
  }
  return true;
}
