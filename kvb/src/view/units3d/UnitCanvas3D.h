#pragma once

#include <string>

#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/units/DivisionColour.h"

// The sheets the 3D unit layer draws from, at the zoom of the view: the figure and base
// sheets of a type letter, the 3D symbol sheet (square counter cells, twelve a row) and the
// 3D fort structures.
enum class Sheet3D { Figures, Bases, Symbols, Walls, Walls2, Gate, Tower, Tower2 };

// One cell copied unscaled to the map; `type` picks the letter of a figure or base sheet.
struct Cell3D {
  Sheet3D sheet = Sheet3D::Symbols;
  int type = 0;
  MapRect destination;
  MapRect source;

  bool operator==(const Cell3D&) const = default;
};

// Where the 3D unit layer draws: the map view draws on its back buffer, tests record.
class UnitCanvas3D {
public:
  virtual ~UnitCanvas3D() = default;
  // A cell of a missing sheet, or one that lies outside its sheet, draws nothing.
  virtual void DrawCell(const Cell3D& cell) = 0;
  // One cell of a map art sheet (the 3D bridges) copied unscaled.
  virtual void DrawMapArtCell(int slot, const MapRect& destination, const MapRect& source) = 0;
  virtual void FillPatch(const MapRect& patch, RgbColour colour) = 0;
  // The frame of a marked unit's colour patch: red, 2 pixels wide.
  virtual void FramePatch(const MapRect& patch) = 0;
  virtual void DrawObjectiveBox(const MapRect& box, const std::string& text, bool bold) = 0;
  // Clips what follows to the box (map pixels), less the higher hexes in front of the hex.
  virtual void PushHexClip(const MapRect& box, int x, int y) = 0;
  virtual void PopClip() = 0;
  // The hex's terrain feature (trees, houses) drawn again over what stands behind it.
  virtual void DrawTerrainFeature(int x, int y) = 0;
  // The time-of-day shade of a hex: 3 night, 4 dawn, 5 dusk.
  virtual void DrawNightShade(int x, int y, int kind) = 0;
};
