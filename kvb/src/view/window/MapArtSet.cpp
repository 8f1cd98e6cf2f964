#include "kvb/src/view/window/MapArtSet.h"

#include "common/addons/Auxiliary.h"
#include "kvb/src/view/art/MapArtLocator.h"

std::unique_ptr<SheetImage> MapArtSet::LoadSheet(std::string_view seasonFolder, std::string_view sheet) {
  const FileProbe exists = [](const std::string& path) { return FileExists(path); };
  for (const MapArtFile& file : MapArtCandidates(seasonFolder, sheet, exists)) {
    const std::optional<std::string> located = LocateFile(file.path);
    if (!located) continue;
    if (auto image = SheetImage::Load(*located, file.colourKeyed)) return image;
  }
  return nullptr;
}

void MapArtSet::LoadAll(std::string_view seasonFolder) {
  const auto& names = MapArtSlotNames();
  for (int slot : MapArtLoadOrder()) slots_[slot] = LoadSheet(seasonFolder, names[slot]);
}

void MapArtSet::Release() {
  for (auto& slot : slots_) slot.reset();
}

SheetImage* MapArtSet::Slot(int slot) const {
  if (slot < 0 || slot >= kMapArtSlotCount) return nullptr;
  return slots_[slot].get();
}

int MapArtSet::LoadedCount() const {
  int count = 0;
  for (const auto& slot : slots_) count += slot ? 1 : 0;
  return count;
}
