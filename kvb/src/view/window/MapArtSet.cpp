/*
 * Finds and loads sheets by trying candidate files in order. LoadSheet and SheetHeight share
 * LocatedCandidates, so both go through the same files; Slot and LoadOnce each remember a failed
 * load as well as a good one.
 */
#include "kvb/src/view/window/MapArtSet.h"

#include "common/addons/Auxiliary.h"
#include "kvb/src/view/art/MapArtLocator.h"
#include "kvb/src/view/art/PictureHeader.h"

namespace {

// The files the sheet may come from, found in the game home, in the order they are tried.
std::vector<MapArtFile> LocatedCandidates(std::string_view seasonFolder, std::string_view sheet) {
  const FileProbe exists = [](const std::string& path) { return FileExists(path); };
  std::vector<MapArtFile> located;
  for (MapArtFile& file : MapArtCandidates(seasonFolder, sheet, exists)) {
    if (const std::optional<std::string> path = LocateFile(file.path)) located.push_back({*path, file.colourKeyed});
  }
  return located;
}

}  // namespace

std::unique_ptr<SheetImage> MapArtSet::LoadSheet(std::string_view seasonFolder, std::string_view sheet) {
  for (const MapArtFile& file : LocatedCandidates(seasonFolder, sheet)) {
    // A file that exists but cannot be loaded passes the turn to the next candidate.
    if (auto image = SheetImage::Load(file.path, file.colourKeyed)) return image;
  }
  return nullptr;
}

SheetImage* MapArtSet::LoadOnce(SheetsByName& sheets, std::string_view seasonFolder, std::string_view sheet) {
  // The entry is added as null before loading, so a failed load leaves the null that stops another
  // try.
  auto [found, added] = sheets.try_emplace(std::string(sheet));
  if (added) found->second = LoadSheet(seasonFolder, sheet);
  return found->second.get();
}

int MapArtSet::SheetHeight(std::string_view seasonFolder, std::string_view sheet) {
  for (const MapArtFile& file : LocatedCandidates(seasonFolder, sheet)) {
    if (const std::optional<int> height = PictureHeight(file.path)) return *height;
  }
  return 0;
}

void MapArtSet::UseSeason(std::string_view seasonFolder) {
  seasonFolder_ = seasonFolder;
  // Destroys the sheets, so pointers got from Slot must not be kept across a change of season.
  for (auto& slot : slots_) slot.reset();
  tried_.reset();
}

SheetImage* MapArtSet::Slot(int slot) const {
  if (slot < 0 || slot >= kMapArtSlotCount) return nullptr;
  // A null slot alone cannot tell untried from failed; the bit does.
  if (!tried_[slot]) {
    slots_[slot] = LoadSheet(seasonFolder_, MapArtSlotNames()[slot]);
    tried_.set(slot);
  }
  return slots_[slot].get();
}
