/*
 * Converts an RgbColour to an opaque wxColour; channels beyond 0 to 255 wrap.
 */
#pragma once

#include <wx/colour.h>

#include "kvb/src/view/RgbColour.h"

inline wxColour ToWxColour(RgbColour colour) {
  return {static_cast<unsigned char>(colour.red), static_cast<unsigned char>(colour.green),
          static_cast<unsigned char>(colour.blue)};
}
