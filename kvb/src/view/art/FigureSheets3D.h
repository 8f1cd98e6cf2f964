#pragma once

#include <array>
#include <string>

// The unit art of the raised 3D zooms: seven figure sheets and seven base sheets, one per
// type letter a to g, in a "100" version for zoom 4 and a "50" version of half the cell size
// for zoom 3, and the 3D symbol sheet of square counter cells.
//
// type 0 (a) guns; 1 (b) mounted cavalry and wagons' bases; 2 (c) formed infantry and
// dismounted cavalry; 3 (d) wagons and limbered guns; 4 (e) skirmishers; 5 (f) leaders; 6 (g) ships and boats.

inline constexpr int kFigureTypeCount = 7;
inline constexpr int kBasesPerRow = 6;
inline constexpr int kSymbols3DPerRow = 12;

struct SpriteSize {
  int width = 0;
  int height = 0;

  bool operator==(const SpriteSize&) const = default;
};

// The 3D figure art of a title comes in variants; this title's, the siege figures, has
// its own figure sizes, fort structures and sapper cells.
inline constexpr int kSiegeFigureVariant = 1;

// The titles of the siege figures draw guns and cavalry on larger cells.
SpriteSize FigureSize(int type, int zoom, int title3DVariant);
int FiguresPerRow(int type);
SpriteSize BaseSize(int type, int zoom);

// "3DUnits100a" ... "3DUnits50g", "3DBases100a" ... and "3DSymbols100" / "3DSymbols50".
std::string FigureSheetName(int type, int zoom);
std::string BaseSheetName(int type, int zoom);
std::string Symbols3DSheetName(int zoom);

// Where the rows after the per-icon rows begin in the figure sheets, found from the
// sheets' heights: the uncrewed guns (last row of a), routed cavalry (b), routed formed
// infantry (c), routed skirmishers (e) and boats (g), one row (two nations a row in b) per
// nation. A value below 0 means that the sheet is missing or too short for those rows.
struct FigureRowOffsets {
  int lastA = -1;
  int extraB = -1;
  int extraC = -1;
  int extraE = -1;
  int extraG = -1;

  bool operator==(const FigureRowOffsets&) const = default;
};

// From the pixel heights of the seven "100" figure sheets (0 for a missing one).
FigureRowOffsets MeasureFigureSheets(const std::array<int, kFigureTypeCount>& heights, int title3DVariant, int nations);

// The art generator draws the sheets for this title: its 3D variant and its nations.
inline constexpr int kArtTitle3DVariant = kSiegeFigureVariant;
inline constexpr int kArtNations = 7;
inline constexpr int kGunLetterRows = 26;  // the uncrewed guns of weapon letters A to Z, last in sheet a

// The rows the art generator gives each sheet for this title (its siege figures, the icon
// numbers of its orders of battle) and a number of nations.
int FigureSheetRows(int type, int nations);
int BaseSheetRows(int nations);
