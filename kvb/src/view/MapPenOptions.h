#pragma once

#include "kvb/src/view/RgbColour.h"

// The pen choices of the options "highlight" (a gold instead of a red current-hex outline)
// and "altoutline" (light instead of dark grid lines). Process-wide: the main window's
// option callbacks set them, every map view reads them when it draws.
struct MapPenOptions {
  static inline bool goldCurrentHex = false;
  static inline bool lightGrid = false;

  // The colour of the grid lines, flat or raised, as "altoutline" chooses.
  static RgbColour GridColour(bool raised) {
    if (raised) return lightGrid ? RgbColour{121, 131, 132} : RgbColour{65, 67, 29};
    return lightGrid ? RgbColour{211, 211, 211} : RgbColour{50, 50, 50};
  }
};
