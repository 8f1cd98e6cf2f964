#pragma once

#include <string>

#include "kvb/src/view/geometry/MapPoint.h"
#include "kvb/src/view/terrain/SpriteCanvas.h"
#include "kvb/src/view/units/DivisionColour.h"

// The unit art sheets the 2D unit layer draws from. The zoom and the 2D unit style pick the
// file (UnitSheetName).
enum class UnitSheet {
  Symbols,   // the symbol sheet of the zoom and style
  StyleC,    // the "c" symbol sheet of the zoom (the style's own at zoom 0)
  Leaders,   // leader pictures
  Anon,      // anonymous leader pictures
  Pictures,  // unit pictures
  Walls,
  Walls2,
  Gate,
  Tower,
  Tower2,
};

// One cell of a unit sheet copied unscaled to the map.
struct UnitCell {
  UnitSheet sheet = UnitSheet::Symbols;
  MapRect destination;
  MapRect source;

  bool operator==(const UnitCell&) const = default;
};

// Where the unit layer draws: the map view draws on its back buffer, tests record. Cells
// of the terrain sheets (bridges) come through SpriteCanvas::Draw.
class UnitCanvas : public SpriteCanvas {
public:
  virtual void DrawUnitCell(const UnitCell& cell) = 0;
  // A division colour patch.
  virtual void FillPatch(const MapRect& patch, RgbColour colour) = 0;
  // An objective's value in its rounded box; bold at the larger zooms.
  virtual void DrawObjectiveBox(const MapRect& box, const std::string& text, bool bold) = 0;
  // A hex's strength label with its baseline centred on the point: black on a box, or black
  // in a white halo when `halo` is set.
  virtual void DrawStrengthLabel(MapPoint at, const std::string& text, bool halo) = 0;
  // A terrain combat modifier: dark in a light halo, or light in a dark halo.
  virtual void DrawModifierLabel(MapPoint at, const std::string& text, bool darkOnLight) = 0;
};
