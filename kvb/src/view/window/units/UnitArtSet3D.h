#pragma once

#include <array>

#include "kvb/src/view/art/FigureSheets3D.h"
#include "kvb/src/view/units3d/UnitCanvas3D.h"
#include "kvb/src/view/window/MapArtSet.h"
#include "kvb/src/view/window/SheetImage.h"

// The unit sheets of the 3D zooms, from the "Map" art folder (not seasonal): figures and
// bases of the seven type letters and the 3D symbols, and the fort structures for the titles
// that have them. A view draws one zoom at a time, so only the sheets of the 3D zoom in use
// are held, each loaded the first time it is drawn; switching zooms lets go of them. A sheet
// that cannot be loaded stays missing and draws nothing.
class UnitArtSet3D {
public:
  // Measures the "100" figure sheets from their file headers; no sheet is held yet.
  void Load(bool withStructures);
  // Makes a 3D zoom (3 or 4) the one in use, letting go of the other zoom's sheets.
  void UseZoom(int zoom);
  // The sheet for the zoom in use (3 or 4), loaded on its first request; null when it is
  // missing or that zoom is not in use.
  SheetImage* Sheet(Sheet3D sheet, int type, int zoom) const;
  // The pixel heights of the "100" figure sheets, 0 for a missing one.
  std::array<int, kFigureTypeCount> FigureHeights() const { return figureHeights_; }

private:
  bool withStructures_ = false;
  int zoom_ = 0;
  std::array<int, kFigureTypeCount> figureHeights_{};
  mutable SheetsByName sheets_;
};
