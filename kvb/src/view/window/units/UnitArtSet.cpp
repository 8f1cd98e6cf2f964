#include "kvb/src/view/window/units/UnitArtSet.h"

#include "kvb/src/view/units/UnitSheetNames.h"
#include "kvb/src/view/window/MapArtSet.h"

void UnitArtSet::Load(bool withStructures) {
  sheets_.clear();
  for (const std::string& name : UnitSheetLoadList(withStructures)) {
    if (auto sheet = MapArtSet::LoadSheet("", name)) sheets_[name] = std::move(sheet);
  }
}

SheetImage* UnitArtSet::Sheet(UnitSheet sheet, int zoom, int style) const {
  const auto found = sheets_.find(UnitSheetName(sheet, zoom, style));
  return found != sheets_.end() ? found->second.get() : nullptr;
}
