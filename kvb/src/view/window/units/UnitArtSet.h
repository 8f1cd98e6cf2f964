#pragma once

#include <map>
#include <memory>
#include <string>

#include "kvb/src/view/units/UnitCanvas.h"
#include "kvb/src/view/window/SheetImage.h"

// The unit sheets of the 2D zooms, loaded once with the view from the "Map" art folder (not
// seasonal). A sheet that cannot be loaded stays missing and draws nothing.
class UnitArtSet {
public:
  // Loads the pictures and symbols, and the fort structures when `withStructures` is set.
  void Load(bool withStructures);
  // The sheet for a zoom and style; null when it is not loaded.
  SheetImage* Sheet(UnitSheet sheet, int zoom, int style) const;

private:
  std::map<std::string, std::unique_ptr<SheetImage>> sheets_;
};
