#pragma once

#include <cstddef>

#include "kvb/src/Units/tables/TitleNations.h"
#include "kvb/src/view/art/FigureSheets3D.h"
#include "tools/artgen/Canvas.h"

// The art shows every nation in its colour of the title's nation table; nations past the
// title's own take them again in turn. A side shows the colour of its first nation.
static_assert(kFerrowenNations.size() == kArtNations, "the art is painted for this title's nations");

inline Colour ColourOf(const TitleNation& nation) {
  return {static_cast<std::uint8_t>(nation.red), static_cast<std::uint8_t>(nation.green),
          static_cast<std::uint8_t>(nation.blue)};
}

inline Colour NationColour(int nation) {
  return ColourOf(kFerrowenNations[static_cast<std::size_t>(nation) % kFerrowenNations.size()]);
}

inline Colour SideColour(int side) { return ColourOf(FirstNationOfSide(kFerrowenNations, side)); }
