#pragma once

#include <array>
#include <bitset>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "kvb/src/view/art/MapArtSlots.h"
#include "kvb/src/view/window/SheetImage.h"

// Sheets by name, each loaded the first time it is asked for; a sheet that cannot be read
// is held as null so it is not tried again.
using SheetsByName = std::map<std::string, std::unique_ptr<SheetImage>, std::less<>>;

// The terrain sheets of the map view, one per slot, from the game home's "Map" folder: the
// season's folder first, a PNG before a BMP. A sheet is loaded the first time its slot is
// drawn, so opening a view reads only the sheets of the zoom it shows. A missing sheet
// leaves its slot empty and draws nothing.
class MapArtSet {
public:
  // The PNG of the sheet, else its BMP with the colour key; null when neither can be read.
  static std::unique_ptr<SheetImage> LoadSheet(std::string_view seasonFolder, std::string_view sheet);
  // The sheet of that name in `sheets`, loading it on the first request.
  static SheetImage* LoadOnce(SheetsByName& sheets, std::string_view seasonFolder, std::string_view sheet);
  // The pixel height of the sheet LoadSheet would load, read from the file's header
  // without decoding the picture; 0 when no file of that name can be read.
  static int SheetHeight(std::string_view seasonFolder, std::string_view sheet);

  // Lets go of every sheet and takes the next ones from the season's folder.
  void UseSeason(std::string_view seasonFolder);
  // The slot's sheet, loaded now if this is its first use; null when it cannot be read.
  SheetImage* Slot(int slot) const;

private:
  std::string seasonFolder_;
  mutable std::array<std::unique_ptr<SheetImage>, kMapArtSlotCount> slots_;
  mutable std::bitset<kMapArtSlotCount> tried_;
};
