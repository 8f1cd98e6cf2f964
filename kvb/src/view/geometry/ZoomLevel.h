/*
 * Counts the zoom levels and tells the 3D ones from the flat.
 */
#pragma once

#include "common/addons/OptionValues.h"

inline constexpr int kZoomLevelCount = 5;

inline bool Is3DZoom(int zoom) { return zoom == kZoom3DOut || zoom == kZoom3DNormal; }
