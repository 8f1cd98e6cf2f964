#pragma once

#include <wx/region.h>

#include "kvb/src/view/geometry/MapPoint.h"

class Geometry;
class wxDC;

// The clip of one raised hex in device pixels: the box (map pixels; see HexClipBox3D.h)
// less the skirts of the higher hexes in front of the hex (Down-Left, Down, Down-Right),
// which hide its lower part.
wxRegion HexClipRegion3D(const Geometry& geometry, const wxDC& dc, const MapRect& box, int x, int y);
