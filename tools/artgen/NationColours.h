#pragma once

#include <array>
#include <cstddef>

#include "kvb/src/view/art/FigureSheets3D.h"
#include "tools/artgen/Canvas.h"

// The nations' colours, as the title's nation table has them; nations past the title's own
// take them again in turn.
inline constexpr std::array<Colour, kArtNations> kNationColours{{{176, 32, 32},
                                                                 {200, 120, 40},
                                                                 {150, 60, 110},
                                                                 {230, 210, 150},
                                                                 {40, 70, 170},
                                                                 {60, 130, 70},
                                                                 {90, 160, 190}}};

inline Colour NationColour(int nation) {
  return kNationColours[static_cast<std::size_t>(nation) % kNationColours.size()];
}
