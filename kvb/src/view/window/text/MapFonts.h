#pragma once

#include <array>

#include <wx/font.h>

#include "kvb/src/view/text/MapTextLayout.h"

// The six fonts of the map's text layers, made once: "Times New Roman" 10 and 12 pixels
// high, then 14, 18, 24 and 30 bold.
class MapFonts {
public:
  MapFonts();
  // The font of an index; indexes outside 0 to 5 give the nearest font.
  const wxFont& Font(int index) const;

private:
  std::array<wxFont, kMapFontCount> fonts_;
};
