#pragma once

#include "kvb/src/view/units/UnitCanvas.h"
#include "kvb/src/view/window/MapArtSet.h"
#include "kvb/src/view/window/SheetImage.h"

// The unit sheets of the 2D zooms from the "Map" art folder (not seasonal), held until the
// view is destroyed. A sheet is loaded the first time it is drawn, so a view reads only the
// sheets of the zooms and styles it shows. A sheet that cannot be loaded stays missing and
// draws nothing.
class UnitArtSet {
public:
  // Forgets every sheet; the fort structures are drawn only when `withStructures` is set.
  void Load(bool withStructures);
  // The sheet for a zoom and style; null when it cannot be loaded.
  SheetImage* Sheet(UnitSheet sheet, int zoom, int style) const;

private:
  bool withStructures_ = false;
  mutable SheetsByName sheets_;
};
