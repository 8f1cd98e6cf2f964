#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/addons/LinkedList.h"
#include "kvb/src/Units/map/HexCoor.h"
#include "kvb/src/Units/map/HexGeometry.h"
#include "kvb/src/Units/map/MapCell.h"
#include "kvb/src/Units/map/MapLabel.h"

class CharString;
class MapFileReader;
class MapTextReader;

inline constexpr int kCurrentMapVersion = 5;
// From this map format version on, every row character is stored scrambled.
inline constexpr int kFirstScrambledMapVersion = 3;

// The values a map file carries besides its size, cells and labels.
struct MapProperties {
  int version = kCurrentMapVersion;
  int originX = 0;  // for a sub-map, the base map's column and row of this map's upper-left hex
  int originY = 0;
  int heightBase = 0;  // a hex is level * heightStep + heightBase high
  int heightStep = 10;
  int levelEncoding = 0;  // 2: printable offset form; any other value: digits and letters
  int artOffsetX = 0;  // shift the view's choice of art variant per hex
  int artOffsetY = 0;
  int alternativeGround = 0;  // 1: the map view draws the ground set with 28 elevation rows
  int compassOrientation = 0;  // 0 to 7: which compass word set labels the six directions

  bool operator==(const MapProperties&) const = default;
};

// One accepted map: its size and the checksum of its grid.
struct KnownMap {
  int width;
  int height;
  int value;
};

// How the thirteen hexside blocks of a map file are numbered.
enum class HexsideBlockOrder {
  Current,
  Legacy,  // blocks 3, 6 and 9 hold Rail, Fence and Embank, and blocks add to what a cell holds
};

// The map of a scenario: width columns of height cells, and the place-name labels.
// Cell (x, y) is column x, row y. A question about a hex off the map reads the off-map
// cell (Blocked, level 0, no hexside features), and such a hex has no neighbours, so
// every terrain query answers as for ground no one can enter.
//
// The grid counts the times its cells are handed out for change or replaced (Changes),
// as HexTable does: a non-const Cell, every change of the size or the cells, and an
// assignment of another grid (a map read in whole).
class HexGrid {
public:
  HexGrid();

  // Fresh fields and width x height new cells, no labels.
  void Init(int width, int height);
  // Frees the cells and all labels, leaving a 0 x 0 map.
  void Free();
  // A 1 x 1 map with fresh fields and a new cell; the version is kept.
  void Reset();

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Resize, then PruneLabels, then MirrorAllHexsides.
  void SetSize(int width, int height);
  // Keeps the cells of the common area; a shrunk edge loses its off-map sides.
  void Resize(int width, int height);
  // Moves the contents; an odd dx is widened by one away from zero so that every hex
  // keeps the parity of its column.
  void Shift(int dx, int dy);
  void ShiftCells(int dx, int dy);
  void ShiftLabels(int dx, int dy);
  // Removes labels at x >= width or y >= height.
  void PruneLabels();

  // Removes the sides of the column's (row's) hexes that face off the map from every
  // feature but the road types, which may lead off the edge.
  void ClearEdgeColumn(int column, int rows);
  void ClearEdgeRow(int row, int columns);
  void ClearOffMapSides(int x, int y, HexDirection first, HexDirection second = HexDirection::None,
                        HexDirection third = HexDirection::None);
  // Copies the shared-side features of one side onto the neighbour's opposite side.
  void MirrorHexside(int x, int y, HexDirection direction);
  void MirrorAllHexsides();

  // The times the cells were handed out for change or replaced; it never goes down.
  std::uint64_t Changes() const { return changes_.value; }

  bool IsOnMap(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
  MapCell& Cell(int x, int y) {
    ++changes_.value;
    return cells_[Index(x, y)];
  }
  const MapCell& Cell(int x, int y) const { return IsOnMap(x, y) ? cells_[Index(x, y)] : kOffMapCell; }
  TerrainType Terrain(int x, int y) const { return Cell(x, y).terrain; }
  int ArtVariant(int x, int y) const { return Cell(x, y).artVariant; }
  int ElevationLevel(int x, int y) const { return Cell(x, y).level; }
  // level * heightStep + heightBase.
  int Height(int x, int y) const;
  DirectionSet HexsideFeatures(int x, int y, HexsideFeature feature) const { return Cell(x, y).Features(feature); }
  bool Neighbor(HexDirection direction, int x, int y, HexCoor& hex) const {
    return NeighborHex(direction, x, y, hex, width_, height_);
  }
  // The hexes next to (x, y) that lie on the map, clockwise from Up.
  std::vector<HexCoor> Neighbors(int x, int y) const;
  // The box x - radius .. x + radius, y - radius .. y + radius clamped to the map.
  void ClampBox(int x, int y, int radius, int& minX, int& maxX, int& minY, int& maxY) const;

  bool IsWater(int x, int y) const { return Cell(x, y).IsWater(); }
  bool IsFord(int x, int y) const { return Cell(x, y).IsFord(); }
  // "Ford" for a ford, else the terrain's name.
  CharString TerrainName(int x, int y) const;
  // Village, Chateau, Forest or Orchard: enemy stacks there are shown only when near.
  bool IsConcealingTerrain(int x, int y) const;
  bool IsVillageOrForest(int x, int y) const;
  bool IsBuildingOrRough(int x, int y) const;
  // A Village or Forest hex whose neighbours on the map are all Village or Forest.
  bool IsInteriorVillageOrForest(int x, int y) const;
  // Clear, Building, Field, Water and Shallow are always open; Forest is open when
  // forestOpen is set; Orchard when forestOpen is set or orchardObstructs is not.
  bool IsObstructedTerrain(int x, int y, bool forestOpen, bool orchardObstructs) const;
  // The side carries Hedge, Wall, Embank, Gate, Fort, Fence, or Stream (unless the ground
  // state is 2, frozen); or the neighbour's opposite side carries Embank or Fort.
  bool IsObstructedHexside(int x, int y, HexDirection direction, int groundState) const;
  bool HasHighOrGateSide(int x, int y, HexDirection direction) const;
  // The side of (x1, y1) toward the adjacent (x2, y2) carries Path, Road, Pike or Rail.
  bool HasRoadBetween(int x1, int y1, int x2, int y2) const;

  // Row readers: height lines of width characters, descrambled from version 3 on. A
  // missing or short row fails the read with the file, line and reason in rows.
  bool ReadTerrain(MapTextReader& rows);
  bool ReadArtVariants(MapTextReader& rows);
  // Also sets minLevel and maxLevel.
  bool ReadLevels(MapTextReader& rows);
  // Block number `block` of the thirteen hexside blocks. An invalid character is
  // reported to the rows' warning stream and read as the empty set.
  bool ReadHexsides(MapTextReader& rows, int block, HexsideBlockOrder order);
  // Builds this map as a cut of the base map the sub-map description names, then applies
  // the description's label edits.
  bool ReadSubMap(MapTextReader& rows, MapFileReader& reader);
  // A label with text is inserted in text order; one without text deletes the matching
  // label (LabelEdits). The edits of a sub-map go in together, in their order.
  void ApplyLabelEdit(const MapLabel& label);
  void ApplyLabelEdits(std::span<const MapLabel> edits);

  // Wires the row scrambler for this map's size; rows pass through it from version 3 on.
  void WireDecoder(const CharString& keyText) const;
  // One row character through the scrambler (which both scrambles and unscrambles),
  // or unchanged for a version that stores rows plain.
  char PassRowCharacter(char c) const;

  // Sum of the binding text's characters, the size, and every cell's terrain and feature sets.
  int Checksum(const CharString& bindingText) const;
  // True when the list is empty or holds this map's size with that checksum.
  bool IsKnownMap(int value, const std::vector<KnownMap>& knownMaps) const;

  MapProperties properties;
  int minLevel = 0;  // the smallest and largest level the level reader met
  int maxLevel = 0;
  LinkedList<MapLabel> labels;

private:
  static constexpr MapCell kOffMapCell{TerrainType::Blocked, -1, 0, {}};

  int Index(int x, int y) const { return x * height_ + y; }
  template <class CellReader>
  bool ReadRows(MapTextReader& rows, const std::string& block, CellReader readCell);

  int width_ = 0;
  int height_ = 0;
  std::vector<MapCell> cells_;
  // A count that the assignment of another grid moves on past both, never back.
  struct ChangeCount {
    std::uint64_t value = 0;
    ChangeCount() = default;
    ChangeCount(const ChangeCount&) = default;
    ChangeCount& operator=(const ChangeCount& other) {
      value = std::max(value, other.value) + 1;
      return *this;
    }
  } changes_;
};

// Empties the grid's labels, then reads label lines to the end of the file, in file order.
bool ReadMapLabels(MapTextReader& rows, HexGrid& grid);
