/*
 * Builds the map's fonts once and hands them out by index, for use by reference while this object
 * lives.
 */
#include "kvb/src/view/window/text/MapFonts.h"

#include <algorithm>

MapFonts::MapFonts() {
  constexpr int kHeights[kMapFontCount] = {10, 12, 14, 18, 24, 30};
  for (int i = 0; i < kMapFontCount; ++i) {
    fonts_[i] = wxFont(wxFontInfo(wxSize(0, kHeights[i])).FaceName("Times New Roman").Bold(i >= 2));
  }
}

const wxFont& MapFonts::Font(int index) const { return fonts_[std::clamp(index, 0, kMapFontCount - 1)]; }
