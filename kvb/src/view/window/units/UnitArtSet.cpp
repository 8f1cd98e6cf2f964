/*
 * Hands out unit sheets by name, loading each on first request.
 */
#include "kvb/src/view/window/units/UnitArtSet.h"

#include "kvb/src/view/units/UnitSheetNames.h"

void UnitArtSet::Load(bool withStructures) {
  withStructures_ = withStructures;
  sheets_.clear();
}

SheetImage* UnitArtSet::Sheet(UnitSheet sheet, int zoom, int style) const {
  // Relies on the enumerators' order: Walls and those after it count as structures.
  if (sheet >= UnitSheet::Walls && !withStructures_) return nullptr;
  return MapArtSet::LoadOnce(sheets_, "", UnitSheetName(sheet, zoom, style));
}
