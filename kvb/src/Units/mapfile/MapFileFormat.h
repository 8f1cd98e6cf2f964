#pragma once

#include <string>
#include <vector>

#include "kvb/src/Units/map/HexGrid.h"

// The layout of a map file (docs/formats/map-file.md). Reader and writer both walk
// these tables, so that every field is written where it is read.

inline constexpr const char* kMapFileTag = "FWN-MAP";
inline constexpr int kFirstMapVersion = 1;
inline constexpr int kMaxMapSide = 1000;
inline constexpr const char* kSubMapMarker = "submap";

// The header of a whole map, as it stands in the file.
struct MapFileHeader {
  int columns = 1;
  int rows = 1;
  int legacyHexsides = 0;  // 1: the hexside blocks are numbered in the older order
  MapProperties properties;
};

// One header line: "<key> <value>", with the values the reader accepts.
struct MapHeaderField {
  const char* key;
  int min;
  int max;
  int& (*field)(MapFileHeader& header);
};

// The header lines in file order.
const std::vector<MapHeaderField>& MapHeaderFields();

// The line that opens every block of rows, in file order after the header:
// "terrain", "art", "levels", then "hexsides <feature name>" for the thirteen features.
std::string HexsideBlockMarker(int block);
inline constexpr const char* kTerrainMarker = "terrain";
inline constexpr const char* kArtMarker = "art";
inline constexpr const char* kLevelsMarker = "levels";
inline constexpr const char* kLabelsMarker = "labels";
