#pragma once

// The pen choices of the options "highlight" (a gold instead of a red current-hex outline)
// and "altoutline" (light instead of dark grid lines). Process-wide: the main window's
// option callbacks set them, every map view reads them when it draws.
struct MapPenOptions {
  static inline bool goldCurrentHex = false;
  static inline bool lightGrid = false;
};
