#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "kvb/src/view/art/FigureSheets3D.h"
#include "kvb/src/view/units3d/UnitCanvas3D.h"
#include "kvb/src/view/window/SheetImage.h"

// The unit sheets of the 3D zooms, loaded once with the view from the "Map" art folder (not
// seasonal): figures and bases of the seven type letters and the 3D symbols at both 3D
// zooms, and the fort structures for the titles that have them. A sheet that cannot be
// loaded stays missing and draws nothing.
class UnitArtSet3D {
public:
  void Load(bool withStructures);
  // The sheet for a zoom (3 or 4); null when it is not loaded.
  SheetImage* Sheet(Sheet3D sheet, int type, int zoom) const;
  // The pixel heights of the "100" figure sheets, 0 for a missing one.
  std::array<int, kFigureTypeCount> FigureHeights() const;

private:
  std::map<std::string, std::unique_ptr<SheetImage>> sheets_;
};
