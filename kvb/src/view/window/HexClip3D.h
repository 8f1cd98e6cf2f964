#pragma once

#include <wx/region.h>

#include "kvb/src/view/geometry/MapPoint.h"

class Geometry;

// The clip of one raised hex: the box (map pixels; see HexClipBox3D.h) less the skirts of
// the higher hexes in front of the hex (Down-Left, Down, Down-Right), which hide its lower
// part; in device pixels of a context whose map pixel (0, 0) is the device pixel origin.
wxRegion HexClipRegion3D(const Geometry& geometry, MapPoint origin, const MapRect& box, int x, int y);
