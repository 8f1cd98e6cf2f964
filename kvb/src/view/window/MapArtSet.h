#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/window/SheetImage.h"

// The terrain sheets of the map view, one per slot, loaded from the game home's "Map"
// folder: the season's folder first, a PNG before a BMP. A missing sheet leaves its slot
// empty and draws nothing.
class MapArtSet {
public:
  // The PNG of the sheet, else its BMP with the colour key; null when neither can be read.
  static std::unique_ptr<SheetImage> LoadSheet(std::string_view seasonFolder, std::string_view sheet);

  void LoadAll(std::string_view seasonFolder);
  void Release();
  SheetImage* Slot(int slot) const;
  int LoadedCount() const;

private:
  std::array<std::unique_ptr<SheetImage>, kMapArtSlotCount> slots_;
};
